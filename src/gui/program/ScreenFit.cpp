/*
 * The window is sized first and moved second, because the place it may take depends on the size it
 * ended up with.
 */
#include "gui/program/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void FitIntoSmallScreen(QWidget* window, QSize want) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 600);
    // Each side is cut separately and the corner stays: 1920x1040 becomes 1024x600 at the screen's
    // upper left.
    room.setSize(room.size().boundedTo(QSize(1024, 600)));
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->resize(want.boundedTo(room.size() - frame).expandedTo(window->minimumSize()));
    QRect placed = window->frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. The inner max keeps the upper bound of
    // clamp from falling below the lower one when the window is wider than the room.
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height() + 1)));
    window->move(placed.topLeft());
}
