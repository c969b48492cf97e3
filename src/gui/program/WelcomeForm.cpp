/*
 * Builds a first-run dialog out of a large title, a notice, a read-only feature list and two
 * buttons. All of it happens in the constructor, and the user's answer comes back as the dialog
 * result: Next accepts, while Exit or the Escape key rejects. The list box takes its minimum size
 * from its own text and font.
 */
#include "gui/program/WelcomeForm.h"

#include "platform/Cp1252.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Each newline starts another line of the list. The last entry has none, because the constructor
// splits on newlines to count the lines and a trailing one would add an empty line to the height.
const char* const Features = "Race set-up with pacesetters and par times for one or two courses\n"
                             "Competitor entry by hand, from the racer database or from registration stations\n"
                             "Electronic timing with serial, network and USB timers\n"
                             "Handicaps, medals by age group and sex, and points\n"
                             "Scoreboards and the timer's printer\n"
                             "Results, team, start-list and financial reports\n"
                             "Upload of results and database updates from the results server\n"
                             "Live results on the web while the race runs";
} // namespace

TWelcomeForm::TWelcomeForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WelcomeForm"));
    setWindowTitle(QStringLiteral("Velmora Software - Welcome"));
    auto* layout = new QVBoxLayout(this);

    auto* product = new QLabel(QStringLiteral("Velmora"), this);
    QFont big = product->font();
    // The title follows the default font instead of a fixed size: a 9 point default gives 27.
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    layout->addWidget(new QLabel(QStringLiteral("Welcome"), this));

    auto* text = new QLabel(QStringLiteral("Since this is the first time using the software you will need to set your "
                                           "Ski Area information before using the software. . ."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* features = new QPlainTextEdit(FromCp1252(Features), this);
    features->setObjectName(QStringLiteral("FeaturesMemo"));
    features->setReadOnly(true);
    // The list shows whole: one line per feature, the box as large as the lines.
    features->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The metrics must come from the box's own font, since the width and height below are right
    // only for the font the text is drawn in.
    const QFontMetrics metrics(features->font());
    int widest = 0;
    const QStringList lines = features->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Frame and document margin are counted on both sides, with 8 pixels to spare. A frame of 1
    // and a document margin of 4 give 2 * 5 + 8 = 18.
    const int margins = 2 * (features->frameWidth() + static_cast<int>(features->document()->documentMargin())) + 8;
    // Eight lines with a spacing of 15 and margins of 18 need 8 * 15 + 18 = 138 pixels of height.
    // It is a minimum, so the layout may still make the box larger.
    features->setMinimumSize(widest + margins, static_cast<int>(lines.size()) * metrics.lineSpacing() + margins);
    layout->addWidget(features);

    auto* buttons = new QHBoxLayout;
    auto* next = new QPushButton(QStringLiteral("&Next"), this);
    next->setObjectName(QStringLiteral("NextButton"));
    next->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("ExitButton"));
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
}
