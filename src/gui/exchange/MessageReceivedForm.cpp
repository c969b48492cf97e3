#include "gui/exchange/MessageReceivedForm.h"

#include "gui/program/NamedWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMessageReceivedForm::TMessageReceivedForm(const QString& stationName, const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("MessageReceivedForm"));
    setWindowTitle(QStringLiteral("Message Received from ") + stationName);
    setSizeGripEnabled(true);
    resize(351, 189);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Named(new QLabel(QStringLiteral("Message:"), this), "Label1"));
    MessageLabel = Named(new QLabel(message, this), "MessageLabel");
    // A station's text is shown as it came, never read as markup.
    MessageLabel->setTextFormat(Qt::PlainText);
    MessageLabel->setWordWrap(true);
    QFont bold = MessageLabel->font();
    bold.setBold(true);
    MessageLabel->setFont(bold);
    layout->addWidget(MessageLabel);
    layout->addWidget(Named(new QLabel(QStringLiteral("Reply (optional)"), this), "Label2"));
    ReplyEdit = Named(new QLineEdit(this), "ReplyEdit");
    layout->addWidget(ReplyEdit);
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TMessageReceivedForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A station's message comes unasked: the window takes the keyboard so that the reply can be typed at once.
    activateWindow();
    ReplyEdit->setFocus();
}

QString TMessageReceivedForm::Reply() const {
    return ReplyEdit->text();
}
