// GoogleTest main for the Qt test programs: an application object for the whole run, offscreen unless the
// caller chose a platform (gtest_discover_tests runs the program at build time, without a display).
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef VELMORA_GUI_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
