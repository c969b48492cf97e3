#pragma once
// Finding and setting the controls of the timing set-up window by their names.

#include <QComboBox>
#include <QLatin1String>
#include <QWidget>
#include <gtest/gtest.h>

template <typename T> T* In(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline void Choose(QWidget* w, const char* list, const QString& item) {
    auto* combo = In<QComboBox>(w, list);
    combo->setCurrentIndex(combo->findText(item));
}
