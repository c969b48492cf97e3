// The scoreboard page of Timing > Setup & Test, driven offscreen through the real main window: the board on a
// pseudo-terminal through the registry's port map, the scoreboard test stepping, stopped and closed, and the
// options of the Microgate, HL 980 and Daktronics boards.
#include "gui/program/MainWindowFixture.h"
#include "gui/timing/SetupWindowControls.h"
#include "support/qt/SocatPtyPair.h"

#include "core/program/ProgramLifecycle.h"
#include "core/seams/RegistryStore.h"
#include "core/seams/SerialPortMap.h"
#include "core/timing/DeviceLayer.h"
#include "core/timing/ScoreboardFrames.h"
#include "gui/timing/SingleCourseForm.h"
#include "gui/timing/TimingTestForm.h"
#include "platform/RegistryPortMap.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace std::string_literals;

namespace {

// Puts a pseudo-terminal where the program expects serial port 4, so what a board would receive
// can be read back byte for byte. The program is not started here: each test does that itself,
// after SetUp has written the port's entry to the registry store.
class ScoreboardPageTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(board.Ready());
        ASSERT_TRUE(board.HoldA());
        Installed<RegistryStore>::Get().WriteString("Ports/COM4", board.B().toStdString());
    }
    // The scoreboard page with a board type on port 4.
    static void ScoreboardOnPort4(QWidget* w, const QString& type) {
        // The page must be the current tab before a button is tested with isVisible, which is
        // false for everything on a tab that is not showing.
        In<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        Choose(w, "SBType", type);
        Choose(w, "SBPort", QStringLiteral("4"));
    }
    // Opens Timing > Setup & Test and runs the script in it.
    void InSetup(std::function<void(QWidget*)> script) {
        modals.Then("TimingTestForm", std::move(script));
        Find<QAction>("SetupTest1")->trigger();
        ASSERT_TRUE(modals.Done());
    }

    SocatPtyPair board;
    // Member initialisers run before SetUp, so the store must already be installed by the base
    // class's constructor. The order of the members matters too: the map exists before it is
    // installed and is uninstalled before it is destroyed.
    RegistryPortMap map{Installed<RegistryStore>::Get()};
    ScopedInstall<SerialPortMap> installMap{map};
};

TEST_F(ScoreboardPageTest, TheTestLightsEveryDigitAndStoppingBlanksTheBoard) {
    ASSERT_TRUE(StartProgram());
    std::string first, blank;
    QString shows;
    // Each flag starts as the opposite of what is expected, so a script that did not run cannot
    // pass.
    bool stopShown = false, okDuringTest = true, stopAfter = true, okAfter = false;
    InSetup([&](QWidget* w) {
        ScoreboardOnPort4(w, QStringLiteral("ALGE"));
        auto* freeze = In<QSpinBox>(w, "UpDown1");
        freeze->setFocus();
        // One press of Up changes the value by a step; the SBDT of 11 checked at the end shows
        // that the change was saved on OK.
        QTest::keyClick(freeze, Qt::Key_Up);
        In<QPushButton>(w, "TestSB")->click();
        // The count is the exact length of the first step: a carriage return, 8 spaces, the 11
        // characters of the time, a space and a carriage return make 22. A wrong count would leave
        // bytes for the next read or take some of them.
        first = board.ReadA(22);
        shows = In<QLabel>(w, "SBDisplay1")->text();
        stopShown = In<QPushButton>(w, "StopTestButton")->isVisible();
        okDuringTest = In<QPushButton>(w, "OKButton")->isEnabled();
        In<QPushButton>(w, "StopTestButton")->click();
        blank = board.ReadA(21);
        stopAfter = In<QPushButton>(w, "StopTestButton")->isVisible();
        okAfter = In<QPushButton>(w, "OKButton")->isEnabled();
        ModalScript::Click("OKButton")(w);
    });
    EXPECT_EQ(first, "\r        11:11:11.11 \r");
    EXPECT_EQ(shows, QStringLiteral("11:11:11.11"));
    EXPECT_TRUE(stopShown);
    EXPECT_FALSE(okDuringTest);
    // The blank line keeps the colons and the point and puts a space for each digit. It lacks the
    // leading carriage return of the first step, hence 21 bytes.
    EXPECT_EQ(blank, "          :  :  .   \r");
    EXPECT_FALSE(stopAfter);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(Defaults.TimingData.SBIndex, 2);
    EXPECT_EQ(Defaults.TimingData.SBPort, 4);
    EXPECT_EQ(Defaults.TimingData.SBDT, 11);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompter->Messages.empty()) << prompter->Texts().front();
}

TEST_F(ScoreboardPageTest, TheTestStepsOnItsTimerAndEndsWhenTheWindowCloses) {
    ASSERT_TRUE(StartProgram());
    std::string steps;
    InSetup([&](QWidget* w) {
        ScoreboardOnPort4(w, QStringLiteral("Orvane"));
        In<QPushButton>(w, "TestSB")->click();
        // Each step is three digits and a carriage return, so 12 bytes are three steps.
        steps = board.ReadA(12, 3000); // three steps, a third of a second apart
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(steps.substr(0, 12), "001\r011\r021\r");
    // Closed in the middle of the test: no further step goes out.
    board.ReadA(1000, 300);
    EXPECT_EQ(board.ReadA(1, 1000), "");
    InSetup([&](QWidget* w) {
        // The window opens on another tab here, so isVisible would be false for both buttons.
        // isHidden tells whether a button was itself hidden, whatever tab is current.
        EXPECT_FALSE(In<QPushButton>(w, "TestSB")->isHidden());
        EXPECT_TRUE(In<QPushButton>(w, "StopTestButton")->isHidden());
        ModalScript::Click("OKButton")(w);
    });
}

TEST_F(ScoreboardPageTest, ATypeWithoutTestStepsEndsAtOnceAndItsStopButtonGoes) {
    ASSERT_TRUE(StartProgram());
    bool stop = true, ok = false;
    std::string blanks;
    InSetup([&](QWidget* w) {
        ScoreboardOnPort4(w, QStringLiteral("TAG Heuer mode \"000+010\" (coming soon)"));
        In<QPushButton>(w, "TestSB")->click();
        blanks = board.ReadA(60);
        stop = In<QPushButton>(w, "StopTestButton")->isVisible();
        ok = In<QPushButton>(w, "OKButton")->isEnabled();
        ModalScript::Click("OKButton")(w);
    });
    // The s suffix keeps the zero bytes, at which a plain literal would be cut short. Each of the
    // two lines is 3 + 25 + 2 = 30 bytes, which gives the 60 read above.
    EXPECT_EQ(blanks, "\0S1"s + std::string(25, ' ') + "\n\0"s + "\0S2"s + std::string(25, ' ') + "\n\0"s);
    EXPECT_FALSE(stop);
    EXPECT_TRUE(ok);
}

TEST_F(ScoreboardPageTest, AMicrotabMessageScrollsOnTheDisplayAndAnEmptyOneClearsIt) {
    ASSERT_TRUE(StartProgram());
    // One answer for each press of the button, used in this order: the text first, then the empty
    // message that clears the display.
    prompter->Input("Hello");
    prompter->Input("");
    bool microtab = false, tag980 = true;
    std::string sent;
    InSetup([&](QWidget* w) {
        ScoreboardOnPort4(w, QStringLiteral("Microgate Microtab (0)"));
        microtab = In<QPushButton>(w, "MicrotabButton")->isVisible();
        tag980 = In<QPushButton>(w, "TAG980Button")->isVisible();
        // The width must be chosen before the button is pressed, because it goes into the message
        // sent.
        Choose(w, "MicrotabSBBoardsWide", QStringLiteral("2"));
        In<QPushButton>(w, "MicrotabButton")->click();
        In<QPushButton>(w, "MicrotabButton")->click();
        ScoreboardContext c;
        c.MTBW = 2;
        c.MTSS = DeviceLayer.TimingData.MTSS;
        // The expected bytes come from the program's own MicrotabScroll, so this checks that the
        // window passes on the display, text and width, not how the message is built.
        const std::string expected = MicrotabScroll('A', "Hello", c) + MicrotabScroll('A', "", c);
        sent = board.ReadA(expected.size());
        EXPECT_EQ(sent, expected);
        ModalScript::Click("OKButton")(w);
    });
    EXPECT_TRUE(microtab);
    EXPECT_FALSE(tag980);
    EXPECT_EQ(Defaults.TimingData.MTBW, 2);
    EXPECT_EQ(prompter->InputPrompts,
              std::vector<std::string>(2, "Microgate Microtab display A|Message to send (leave empty to clear):"));
}

TEST_F(ScoreboardPageTest, TheHL980OptionsAndTheDaktronicsExplanationOpenFromTheirButtons) {
    ASSERT_TRUE(StartProgram());
    QString explanation;
    InSetup([&](QWidget* w) {
        ScoreboardOnPort4(w, QStringLiteral("TAG HL 980 (Alpha Numeric)"));
        EXPECT_FALSE(In<QPushButton>(w, "DAK7000Obutton")->isVisible());
        // Queued from inside the setup window's script, since the options window opens on top of
        // it and must be closed before that script can go on.
        modals.Then("TAG980OptionsForm", [](QWidget* o) {
            In<QComboBox>(o, "IntensityCombo")->setCurrentIndex(2);
            ModalScript::Click("OKButton")(o);
        });
        In<QPushButton>(w, "TAG980Button")->click();
        Choose(w, "SBType", QStringLiteral("Daktronics 7000  (generic text output)"));
        EXPECT_FALSE(In<QPushButton>(w, "TAG980Button")->isVisible());
        modals.Then("DAK7000Form", [&](QWidget* d) {
            explanation = In<QPlainTextEdit>(d, "Memo1")->toPlainText();
            ModalScript::Click("OKButton")(d);
        });
        In<QPushButton>(w, "DAK7000Obutton")->click();
        ModalScript::Click("OKButton")(w);
    });
    EXPECT_EQ(Defaults.TimingData.TAG980intensity, 2);
    EXPECT_TRUE(explanation.contains(QStringLiteral("9600 baud")));
}

TEST_F(ScoreboardPageTest, TheSetupWindowWithTheFullestScoreboardPageFitsASmallScreen) {
    ASSERT_TRUE(StartProgram());
    QSize least;
    InSetup([&](QWidget* w) {
        ScoreboardOnPort4(w, QStringLiteral("2 x Microgate Microtab (1/2)"));
        In<QPushButton>(w, "TestSB")->click();
        // Measured while the test runs, when the stop button is on the page as well. The test is
        // then stopped because OK is disabled until it ends.
        least = w->minimumSizeHint();
        In<QPushButton>(w, "StopTestButton")->click();
        ModalScript::Click("OKButton")(w);
    });
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 600);
}

TEST_F(ScoreboardPageTest, TheSingleCourseScreenSendsTheDaktronicsLineTwiceASecondAndGoesOnAfterClosing) {
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(QTest::qWaitFor([this] { return MainForm()->StartupDone(); }, 5000));
    InSetup([&](QWidget* w) {
        ScoreboardOnPort4(w, QStringLiteral("Daktronics 7000  (generic text output)"));
        ModalScript::Click("OKButton")(w);
    });
    // The flags are global, so they are cleared here and again at the end to keep this screen from
    // affecting another test.
    TimingScreens = {};
    MainForm()->menuBar()->findChild<QAction*>(QStringLiteral("SingleCourseTiming1"))->trigger();
    TSingleCourseForm* screen = program->SingleCourseForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isVisible(); }, 2000));
    EXPECT_TRUE(screen->DAK7000Timer->isActive());
    const std::string line = board.ReadA(132, 3000);
    // Must stop the test when the line is short, as the checks below index into it. The line is
    // 132 bytes, with its closing carriage return and line feed at 130 and 131.
    ASSERT_EQ(line.size(), 132u);
    EXPECT_EQ(line.front(), '\x02');
    EXPECT_EQ(line[9], '1') << "one course";
    EXPECT_EQ(line.substr(130), "\r\n");
    screen->close();
    // The timer belongs to the form, which is only hidden by close, so the board goes on
    // receiving. A second full line proves that bytes still go out, not just that the timer is
    // active.
    EXPECT_TRUE(screen->DAK7000Timer->isActive());
    EXPECT_EQ(board.ReadA(132, 3000).size(), 132u);
    TimingScreens = {};
}

} // namespace
