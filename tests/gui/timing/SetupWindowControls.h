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

// The item of that text, or of that value where the text says more (a port number with its device).
inline void Choose(QWidget* w, const char* list, const QString& item) {
    auto* combo = In<QComboBox>(w, list);
    const int index = combo->findText(item);
    combo->setCurrentIndex(index >= 0 ? index : combo->findData(item));
}
