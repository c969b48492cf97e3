/*
 * Filter strings of name|pattern pairs become Qt's entries joined by ";;", and patterns already in
 * a name are not repeated.
 */
#include "gui/program/MessageBoxPrompter.h"

#include <gtest/gtest.h>

TEST(MessageBoxPrompter, TurnsTheSystemsFiltersIntoDialogFilters) {
    EXPECT_EQ(QtFileFilter("Race files (*.race)|*.race|All files|*.*"), "Race files (*.race);;All files (*.*)");
    EXPECT_EQ(QtFileFilter("Text|*.txt;*.csv"), "Text (*.txt *.csv)");
    EXPECT_EQ(QtFileFilter(""), "");
}
