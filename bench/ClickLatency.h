#pragma once
// Clicks that the operator would make while the program is busy: a click on a check box every 23 ms, each
// timed from the moment it was queued to the moment the box toggled.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

class ClickLatency {
public:
    explicit ClickLatency(QAbstractButton* box) : box_(box) {
        QObject::connect(box_, &QAbstractButton::toggled, [this] {
            const double ms = static_cast<double>(queued_.nsecsElapsed()) / 1e6;
            WorstMs = std::max(WorstMs, ms);
            SumMs += ms;
            ++Clicks;
        });
        clicker_.setInterval(23);
        QObject::connect(&clicker_, &QTimer::timeout, [this] {
            const QPointF at(6, box_->height() / 2.0);
            queued_.start();
            QCoreApplication::postEvent(box_, new QMouseEvent(QEvent::MouseButtonPress, at, box_->mapToGlobal(at),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(box_, new QMouseEvent(QEvent::MouseButtonRelease, at, box_->mapToGlobal(at),
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        });
        clicker_.start();
    }
    ~ClickLatency() { box_->disconnect(); }
    ClickLatency(const ClickLatency&) = delete;
    ClickLatency& operator=(const ClickLatency&) = delete;

    double WorstMs = 0;
    double SumMs = 0;
    int Clicks = 0;

private:
    QAbstractButton* box_;
    QTimer clicker_;
    QElapsedTimer queued_;
};
