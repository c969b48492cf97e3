#pragma once
// Drop-down lists as the operator uses them: an item picked from the list (the change a window applies comes
// from the pick, not from the program setting the list) and the items a list offers.

#include <QComboBox>
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void PickFromList(QComboBox* list, const QString& text) {
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    list->setCurrentIndex(i);
    emit list->activated(i);
}

inline std::vector<std::string> ListItems(QComboBox* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->itemText(i).toStdString());
    return items;
}
