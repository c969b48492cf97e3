#include "gui/program/MainWindowFixture.h"

#include "core/files/RaceFile.h"
#include "core/program/NewRace.h"
#include "core/racers/RacerDatabase.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace {

// A scripted prompter that lets a test act when a given text comes up, before the answer is taken.
class HookedPrompter : public ScriptedPrompter {
public:
    MsgAnswer Message(MsgKind kind, const std::string& text, MsgButtons buttons) override {
        if (OnMessage) OnMessage(text);
        return ScriptedPrompter::Message(kind, text, buttons);
    }
    std::function<void(const std::string&)> OnMessage;
};

class SavingTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(StartProgram());
        FillRace(25);
    }
    std::filesystem::path RaceFile() const { return install.DataFolderPath() / RaceFileName(Race); }
    bool Saved() const { return std::filesystem::exists(RaceFile()); }
    // The data folder becomes a plain file, so that nothing can be written into it; and back.
    void BreakDataFolder() {
        std::filesystem::rename(install.DataFolderPath(), install.Root() / "aside");
        WriteWholeFile(install.DataFolderPath(), "not a folder");
    }
    void RepairDataFolder() {
        std::filesystem::remove(install.DataFolderPath());
        std::filesystem::rename(install.Root() / "aside", install.DataFolderPath());
    }
};

TEST_F(SavingTest, TheAutosaveWritesTheRaceOnceAMinuteOnTheMonotonicClock) {
    for (int tick = 1; tick <= 600; ++tick)
        Tick1(100);
    EXPECT_FALSE(Saved()); // exactly a minute: not yet
    Tick1(100);
    ASSERT_TRUE(Saved());
    const std::string first = ReadWholeFile(RaceFile());

    // The computer's clock is set back an hour: the autosave carries on all the same.
    Race.Comps[3].LastName = "Zimmer";
    clock.TimeOfDay -= 3600000;
    for (int tick = 1; tick <= 599; ++tick)
        Tick1(100);
    EXPECT_EQ(ReadWholeFile(RaceFile()), first);
    Tick1(200);
    EXPECT_NE(ReadWholeFile(RaceFile()), first);
    EXPECT_TRUE(prompter->Messages.empty());
}

// The description names another race that is on disk: the autosave asks once, and after No it leaves that file
// alone without asking every minute. A save the operator asks for asks again; another description is saved.
TEST_F(SavingTest, TheAutosaveAsksOnceBeforeReplacingAnotherRace) {
    Race.HeaderPage.RaceDescription = "Club Race";
    ASSERT_TRUE(SaveRace(Race, DataPath));
    const std::string other = ReadWholeFile(RaceFile());
    ForgetRaceFiles(); // the race on screen is another one of the same name
    Race.Comps[1].LastName = "Onscreen";
    const std::string question = "A race file of this name already holds ano";
    auto minute = [this] {
        for (int tick = 1; tick <= 610; ++tick)
            Tick1(100);
    };

    prompter->Answer(MsgAnswer::No);
    minute();
    ASSERT_EQ(prompter->Texts().size(), 1u);
    EXPECT_EQ(prompter->Texts()[0].substr(0, question.size()), question);
    minute();
    minute();
    EXPECT_EQ(prompter->Texts().size(), 1u);
    EXPECT_EQ(ReadWholeFile(RaceFile()), other);

    prompter->Clear();
    prompter->Answer(MsgAnswer::No);
    Find<QAction>("Save2")->trigger();
    ASSERT_EQ(prompter->Texts().size(), 1u);
    EXPECT_EQ(prompter->Texts()[0].substr(0, question.size()), question);
    EXPECT_EQ(ReadWholeFile(RaceFile()), other);

    prompter->Clear();
    Race.HeaderPage.RaceDescription = "Club Race B";
    minute();
    EXPECT_TRUE(prompter->Messages.empty());
    EXPECT_EQ(ReadWholeFile(RaceFile()), RaceFileBytes(Race));
    EXPECT_EQ(ReadWholeFile(install.DataFolderPath() / RaceFileNameFor("Club Race", Race.HeaderPage.RaceDate)), other);
}

TEST_F(SavingTest, AnEmptyRaceIsNeverWritten) {
    NewRace(Race);
    for (int tick = 1; tick <= 700; ++tick)
        Tick1(100);
    EXPECT_FALSE(Saved());
}

TEST_F(SavingTest, TheShutDownSavesTheRaceAndClosesTheDatabase) {
    EXPECT_TRUE(MainForm()->close());
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(DatabaseIsOpen());
    EXPECT_FALSE(MainForm()->isVisible());
    EXPECT_TRUE(prompter->Messages.empty());
}

TEST_F(SavingTest, AFailedSaveAtShutDownLetsTheOperatorStay) {
    BreakDataFolder();
    prompter->Answer(MsgAnswer::OK);     // "Unable to Save Race File"
    prompter->Answer(MsgAnswer::OK);     // the settings, saved with the race, cannot be written either
    prompter->Answer(MsgAnswer::Cancel); // stay
    EXPECT_FALSE(MainForm()->close());
    EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{"Unable to Save Race File", "Unable to Save Defaults File",
                                                           RaceNotSavedQuestion}));
    EXPECT_EQ(prompter->Messages[2].Buttons, MsgButtons::RetryCancel);
    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_TRUE(DatabaseIsOpen());
    RepairDataFolder();
    EXPECT_FALSE(Saved());
    // Still running: the autosave writes the race a minute later.
    for (int tick = 1; tick <= 602; ++tick)
        Tick1(100);
    EXPECT_TRUE(Saved());
}

TEST_F(SavingTest, AFailedSaveAtShutDownCanBeRetried) {
    HookedPrompter hooked;
    ScopedInstall<Prompter> hookedInstall(hooked);
    BreakDataFolder();
    hooked.OnMessage = [this](const std::string& text) {
        if (text == RaceNotSavedQuestion) RepairDataFolder();
    };
    hooked.Answer(MsgAnswer::OK);
    hooked.Answer(MsgAnswer::OK);
    hooked.Answer(MsgAnswer::Retry);
    EXPECT_TRUE(MainForm()->close());
    EXPECT_EQ(hooked.Texts(), (std::vector<std::string>{"Unable to Save Race File", "Unable to Save Defaults File",
                                                        RaceNotSavedQuestion}));
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(DatabaseIsOpen());
}

TEST_F(SavingTest, ExitWhileTimingSavesTheRaceAndKeepsRunning) {
    TimingScreens.SingleCourseShowing = true;
    Find<QAction>("Exit1")->trigger();
    EXPECT_TRUE(Saved());
    EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{CloseWhileTimingMessage}));
    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_TRUE(DatabaseIsOpen());
}

TEST_F(SavingTest, SaveSaysRaceSavedOnlyWhenTheFileWasWritten) {
    Find<QAction>("Save2")->trigger();
    ASSERT_EQ(prompter->Texts().size(), 1u);
    EXPECT_EQ(prompter->Texts()[0].substr(0, 17 + RaceFileName(Race).size()),
              "Race Saved as : " + RaceFileName(Race) + "\r");
    EXPECT_TRUE(Saved());

    prompter->Clear();
    BreakDataFolder();
    Find<QAction>("Save2")->trigger();
    EXPECT_EQ(prompter->Texts(),
              (std::vector<std::string>{"Unable to Save Race File", "Unable to Save Defaults File"}));
    RepairDataFolder();

    prompter->Clear();
    NewRace(Race);
    Find<QAction>("Save2")->trigger();
    EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{EmptyRaceNotSavedMessage}));
}

TEST_F(SavingTest, TheCaptionNamesTheRaceFileAndADescriptionOfAnotherRaceIsWarnedOf) {
    EXPECT_EQ(MainForm()->windowTitle(),
              QString::fromStdString("Velmora 1.01 rev 1 - 2015/16 - Alpine Test Area - " + RaceFileName(Race)));
    // "Club Race" of today and of tomorrow are on disk.
    const int32_t today = Race.HeaderPage.RaceDate;
    Race.HeaderPage.RaceDescription = "Club Race";
    ASSERT_TRUE(SaveRace(Race, DataPath));
    Race.HeaderPage.RaceDate = today + 1;
    ASSERT_TRUE(SaveRace(Race, DataPath));
    Race.HeaderPage.RaceDate = today;
    Race.HeaderPage.RaceDescription = "Daily Velmora";
    Tick1();

    MainForm()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm()));
    auto* description = Find<QLineEdit>("RaceDescription");
    description->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("Club Race"));
    Find<QLineEdit>("Weather")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(prompter->Texts(), (std::vector<std::string>{"A race with this name already exists!\r\rClub Race"}));
    EXPECT_TRUE(MainForm()->windowTitle().endsWith(
        QString::fromStdString(RaceFileNameFor("Club Race", Race.HeaderPage.RaceDate))));
    // Changing only the date says nothing, nor does entering and leaving again without a change.
    auto* date = Find<QDateEdit>("RaceDatePicker");
    date->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    date->setDate(date->date().addDays(1));
    ASSERT_TRUE(RaceFileOfDescriptionExists("Club Race", Race.HeaderPage.RaceDate));
    Find<QLineEdit>("Weather")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(prompter->Texts().size(), 1u);
    description->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    Find<QLineEdit>("Weather")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(prompter->Texts().size(), 1u);
}

// Exit with the description of another race that is on disk: the question comes once, and No leads to
// staying or to exiting without saving after a confirmation.
TEST_F(SavingTest, ExitWithTheNameOfAnotherRaceAsksOnce) {
    struct Case {
        std::vector<MsgAnswer> answers;
        bool replaced, ended;
    };
    const Case cases[] = {
        {{MsgAnswer::Yes}, true, true},
        {{MsgAnswer::No, MsgAnswer::No}, false, false},
        {{MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Cancel}, false, false},
        {{MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::OK}, false, true},
    };
    // "Club Race" of today is a race of its own on disk.
    Race.HeaderPage.RaceDescription = "Club Race";
    ASSERT_TRUE(SaveRace(Race, DataPath));
    const std::string other = ReadWholeFile(RaceFile());
    Race.Comps[1].LastName = "Onscreen";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        ForgetRaceFiles();
        WriteWholeFile(RaceFile(), other);
        if (!MainForm()->isVisible()) {
            MainForm()->show();
            OpenDatabase();
        }
        prompter->Clear();
        for (MsgAnswer answer : c.answers)
            prompter->Answer(answer);
        Find<QAction>("Exit1")->trigger();

        std::vector<std::string> asked = prompter->Texts();
        ASSERT_EQ(asked.size(), c.answers.size());
        EXPECT_EQ(asked[0].substr(0, 42), "A race file of this name already holds ano");
        if (asked.size() >= 2) {
            EXPECT_EQ(asked[1], ExitWithoutSavingQuestion);
        }
        if (asked.size() >= 3) {
            EXPECT_EQ(asked[2], UnsavedRaceConfirmation());
            EXPECT_NE(asked[2].find("25 Competitors"), std::string::npos);
            EXPECT_EQ(prompter->Messages[2].Buttons, MsgButtons::OKCancel);
        }
        EXPECT_EQ(ReadWholeFile(RaceFile()) != other, c.replaced);
        EXPECT_EQ(MainForm()->isVisible(), !c.ended);
        EXPECT_EQ(DatabaseIsOpen(), !c.ended);
    }
}

} // namespace
