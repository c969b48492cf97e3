#pragma once
// What the timing screens' tests check alike about the notice: a full run pool, and a notice that stays over
// the ticks until the operator dismisses it while the keys stay at the start cell.

#include "core/race/Race.h"
#include "core/race/RunPool.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Every run of the pool the race does not use yet is taken, as by a long race day.
inline void TakeTheRestOfTheRunPool(RaceType& race) {
    for (RunType& run : race.Runs)
        if (run.Status == RunFree) run.Status = RunFinished;
}

// The notice shows Text with no window open and the screen fits 1024x600 with it; it stays over the next ticks
// until the OK button's click hides it, and the start cell has the keys after that click.
inline void ExpectNoticeUntilDismissed(QLabel* label, QPushButton* ok, QWidget* startCell, const QString& text) {
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), text);
    // The screen with its notice still fits the small display.
    QWidget* screen = label->window();
    EXPECT_LE(screen->minimumSizeHint().width(), 1024);
    EXPECT_LE(screen->minimumSizeHint().height(), 600);
    QTest::qWait(700); // a few of every screen's ticks
    EXPECT_TRUE(label->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(ok->isVisible());
    EXPECT_TRUE(startCell->hasFocus());
}
