/*
 * Puts a red message line with an OK button on a timing screen and keeps it in step with the
 * notice held by the screen's CourseTimer. The timer owns the text: ShowTimingNotice copies it to
 * the label, and a click on OK dismisses it there before the screen's callback runs.
 */
#include "gui/timing/TimingNotice.h"

#include "core/timing/CourseTimer.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/MessageBoxPrompter.h"
#include "gui/program/NamedWidgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

TimingNotice AddTimingNotice(QWidget* screen, QBoxLayout* layout, CourseTimer& timer, std::function<void()> dismissed) {
    TimingNotice notice;
    auto* line = new QHBoxLayout;
    notice.Label = Named(new QLabel(screen), "NoticeLabel");
    notice.Label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    notice.Label->setWordWrap(true);
    notice.Label->setTextFormat(Qt::PlainText);
    notice.OKButton = Named(new QPushButton(QStringLiteral("OK"), screen), "NoticeOKButton");
    // The start cell keeps the keys: a timing key must never land on this button.
    notice.OKButton->setFocusPolicy(Qt::NoFocus);
    notice.OKButton->setAutoDefault(false);
    line->addWidget(notice.Label, 1);
    line->addWidget(notice.OKButton);
    layout->addLayout(line);
    notice.Label->hide();
    notice.OKButton->hide();
    QObject::connect(notice.OKButton, &QPushButton::clicked, screen,
                     Guarded([&timer, dismissed = std::move(dismissed)] {
                         timer.DismissNotice();
                         dismissed();
                     }));
    return notice;
}

void ShowTimingNotice(const TimingNotice& notice, const CourseTimer& timer) {
    const QString text = BoxText(timer.Notice());
    if (notice.Label->text() != text) notice.Label->setText(text);
    // An empty notice hides the label and its button together, so there is never an OK without a
    // message.
    notice.Label->setVisible(!text.isEmpty());
    notice.OKButton->setVisible(!text.isEmpty());
}

void ShowAfterTick(CourseTimer& timer, const std::function<void()>& show) {
    timer.RunTick("show", show);
}
