/*
 * Lays out the about box and lets the same window serve as the splash at start-up. ShowAsSplash
 * hides the OK button and sets the splash flag, SetComments changes the progress text, and
 * CloseSplash undoes this and leaves the box hidden, ready to be shown as an ordinary dialog.
 */
#include "gui/program/AboutBox.h"

#include "core/files/ProgramIdentity.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A link label that opens its fixed address in the default browser when clicked.
class LinkLabel : public QLabel {
public:
    // The pointer is kept, not the text, so the address must outlive the label.
    LinkLabel(QWidget* parent, const char* name, const char* address) : QLabel(parent), address_(address) {
        setObjectName(QLatin1String(name));
        // Plain text keeps the address from being read as markup.
        setTextFormat(Qt::PlainText);
        setText(FromCp1252(address));
        setCursor(Qt::PointingHandCursor);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        setPalette(p);
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { QDesktopServices::openUrl(QUrl(FromCp1252(address_))); }

private:
    const char* address_;
};

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);

    auto* product = new QLabel(FromCp1252(ProductTitle), this);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont big = product->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);

    auto* version = new QLabel(FromCp1252(VersionLine), this);
    version->setObjectName(QStringLiteral("Version"));
    layout->addWidget(version);
    auto* built = new QLabel(QStringLiteral("Built ") + FromCp1252(BuildDate), this);
    built->setObjectName(QStringLiteral("BuildDate"));
    layout->addWidget(built);
    auto* maker = new QLabel(FromCp1252(MakerLine), this);
    maker->setObjectName(QStringLiteral("Copyright"));
    layout->addWidget(maker);

    layout->addWidget(new QLabel(QStringLiteral("for software updates go to :"), this));
    layout->addWidget(new LinkLabel(this, "WebLink1", ProductSite));
    layout->addWidget(new LinkLabel(this, "WebLink2", MakerSite));

    comments_ = new QLabel(this);
    comments_->setObjectName(QStringLiteral("Comments"));
    comments_->setTextFormat(Qt::PlainText);
    layout->addWidget(comments_);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);
}

// The window flag is set before show() because Qt hides a visible window when its flags change.
// The events are processed here so that the window appears even if the event loop is not running
// yet.
void TAboutBox::ShowAsSplash(const QString& text) {
    splash_ = true;
    okButton_->hide();
    setWindowFlag(Qt::SplashScreen, true);
    SetComments(text);
    show();
    QApplication::processEvents();
}

void TAboutBox::SetComments(const QString& text) {
    comments_->setText(text);
    // repaint() draws at once instead of waiting for the event loop; a hidden box has nothing to
    // draw.
    if (isVisible()) comments_->repaint();
}

// Hiding comes first, so the button and the cleared text are never seen on the splash.
void TAboutBox::CloseSplash() {
    hide();
    setWindowFlag(Qt::SplashScreen, false);
    okButton_->show();
    comments_->clear();
    splash_ = false;
}
