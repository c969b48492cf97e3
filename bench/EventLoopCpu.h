#pragma once
// What the program's own timers and links cost while nothing happens: the real event loop runs for a while, and the
// process's CPU time over that while is taken as a share of one core.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <ctime>

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the event loop for ms milliseconds; the CPU the process used meanwhile, in percent of one core.
inline double EventLoopCpuPercent(int ms) {
    QElapsedTimer wall;
    const double cpu = ProcessCpuSeconds();
    wall.start();
    QTimer::singleShot(ms, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    return 100.0 * (ProcessCpuSeconds() - cpu) / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
}
