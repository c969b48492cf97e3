/*
 * Fills one reusable read-only dialog with the rules of the league that the race header holds at
 * the moment exec is called, so a league changed between two showings is picked up without
 * building a new window.
 */
#include "gui/program/HighSchoolExplanationForm.h"

#include "core/program/LeagueRules.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "platform/Cp1252.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

THighSchoolExplanationForm::THighSchoolExplanationForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HighSchoolExplanationForm"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setReadOnly(true);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memo1_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(560, 480);
}

int THighSchoolExplanationForm::exec() {
    const std::size_t league = static_cast<std::size_t>(Race.HeaderPage.HighSchool);
    // The cast to an unsigned type turns a negative choice into a huge index, so one size test
    // catches both ends. A value outside HighSchoolChoices passes an empty name and never reads
    // beyond the table.
    const LeagueRulesText rules = LeagueRulesFor(league < HighSchoolChoices.size() ? HighSchoolChoices[league] : "");
    setWindowTitle(FromCp1252(rules.Caption));
    QStringList lines;
    for (const std::string& line : rules.Lines)
        lines << FromCp1252(line);
    memo1_->setPlainText(lines.join(QLatin1Char('\n')));
    memo1_->moveCursor(QTextCursor::Start);
    return QDialog::exec();
}
