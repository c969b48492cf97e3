/*
 * A fixed description of the scoreboard line is shown in a read-only box until OK closes the
 * window. Nothing is computed or sent here: the text is a literal, so a change to the layout, the
 * interval or the port settings has to be repeated in it by hand.
 */
#include "gui/timing/DAK7000Form.h"

#include "gui/program/NamedWidgets.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDAK7000Form::TDAK7000Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DAK7000Form"));
    setWindowTitle(QStringLiteral("DAK 7000"));
    auto* layout = new QVBoxLayout(this);
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // The style hint lets Qt choose another monospaced font where the named one is not installed,
    // so the columns of the description still line up.
    mono.setStyleHint(QFont::Monospace);
    Memo1->setFont(mono);
    // The fields of one course add up to 10 + 20 + 2 + 1 + 7 + 6 + 8 + 6 = 60 characters. With
    // STX, the time, the number of courses and CR LF, the whole line is 1 + 8 + 1 + 120 + 2 = 132.
    Memo1->setPlainText(QStringLiteral(
        "Generic text output for a Daktronics 7000 controller\n"
        "\n"
        "Sent every 0.5 seconds while a timing screen shows, at 9600 baud, no parity, 8 data bits, 1 stop bit.\n"
        "\n"
        "Each line is:\n"
        "  STX (character 2)\n"
        "  time of day        8   hh:mm AM\n"
        "  number of courses  1\n"
        "then for course 1 and for course 2:\n"
        "  bib               10   right-justified\n"
        "  name              20\n"
        "  age                2\n"
        "  sex                1\n"
        "  time               7   right-justified\n"
        "  handicap           6   right-justified\n"
        "  medal              8\n"
        "  spare              6\n"
        "and last CR LF.\n"));
    layout->addWidget(Memo1);
    auto* ok = Named(new QPushButton(QStringLiteral("&OK"), this), "OKButton");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 420);
}
