/*
 * Runs the program's whole results exchange against a local FTP server and checks both ends: the
 * files on the server, and the sent races, database date and messages in the program. A test
 * starts the server, points the program's registry values at it with StartWith, and fills the list
 * of sent races with AddRace. Connect then scripts the exchange window, starts it from the menu
 * and waits until the progress window has finished. Window steps and prompter answers have to be
 * queued before the action that opens the window or asks the question, because that action returns
 * only after the window is closed. The sent races, Defaults and CheckedUpgrade are shared state
 * that the program changes and the tests read directly.
 */
#include "../program/MainWindowFixture.h"
#include "core/exchange/ResultsExchange.h"
#include "core/files/Defaults.h"
#include "core/files/SentRaces.h"
#include "core/racers/DatabaseUpdate.h"
#include "core/racers/RacerDatabase.h"
#include "core/seams/RegistryStore.h"
#include "core/seams/SentStatusListener.h"
#include "core/seams/ZipArchive.h"
#include "gui/exchange/ConnectToVelmoraForm.h"
#include "gui/exchange/FilesSentForm.h"
#include "gui/program/ConnectionProgressForm.h"
#include "support/UpdateFiles.h"
#include "support/qt/FtpServer.h"
#include "support/qt/UpdateArchives.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Ski area 37, system 1.
const std::string Code = "0371";
// With Code this becomes update03710000000720160105.zip. The last eight digits are the date that
// Defaults.DBDate takes once the update has been applied.
const std::string UpdateZip = "update" + Code + "00000007" + "20160105.zip";
const std::string UpdateVlm = "update" + Code + "00000007" + "20160105.vlm";

// The tests drive the real windows by object name, so a renamed button or list breaks them at run
// time and not when they are compiled.
class ResultsExchangeWindowTest : public MainWindowTest {
protected:
    // The registry values are written only after StartProgram, and the prompter is cleared last,
    // so Texts() holds only what the exchange itself says and not the messages of starting up. The
    // server has to be ready first, because its host is written here.
    void StartWith(FtpServer& server) {
        ASSERT_TRUE(server.Ready());
        ASSERT_TRUE(StartProgram());
        Registry().WriteString(ResultsHostValue, server.Host());
        Registry().WriteString(ResultsUserValue, FtpServer::User);
        Registry().WriteString(ResultsPasswordValue, FtpServer::Password);
        prompter->Clear();
    }
    // A race file of the data folder listed in the sent races with Status.
    std::string AddRace(const std::string& file, const std::string& status, bool onDisk = true) {
        // The file name is part of the contents, so two races never have the same bytes and an
        // upload stored under the wrong name is noticed. The bytes are returned for that
        // comparison, even when the file is not written to disk.
        std::string bytes = "race file " + file + "\r\n" + std::string(5000, 'r');
        if (onDisk) WriteWholeFile(install.DataFolderPath() / file, bytes);
        // An empty last row is filled in place of adding another. The tests rely on the result:
        // the first race added is Row(1), the second Row(2), and so on.
        if (!SentRaces.Row(SentRaces.RowCount() - 1).File.empty()) SentRaces.AddRow();
        // The status texts are compared exactly, with their leading blanks: "  not yet" has two
        // and "   sent" has three.
        SentRaces.Row(SentRaces.RowCount() - 1) = {status, "", "", file};
        return bytes;
    }
    void PublishUpdate(const FtpServer& server, int racers) {
        // The archive goes where the program looks for updates. Publishing again under the same
        // name is how a later test replaces a bad archive with a good one.
        ASSERT_TRUE(
            MakeArchive(server.DataOut() / UpdateZip, {{UpdateVlm, UpdateFileBytes(NewRacerElements(racers))}}, true));
    }
    TConnectionProgressForm* Progress() const { return program->ProgressForm(); }
    // Internet > Connect, the window's list as it came up, OK, and the exchange to its end.
    QStringList Connect(const std::function<void(QWidget*)>& before = {}) {
        QStringList listed;
        // The step is queued before the menu action is triggered, since the window it answers
        // opens inside that call. It captures the result list by reference, which holds because
        // the step has run by the time trigger() returns.
        modals.Then("ConnectToVelmoraForm", [&listed, before](QWidget* w) {
            auto* list = w->findChild<QListWidget*>(QStringLiteral("ToSendListBox"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            // Runs after the list was read and before OK, so a race unticked by the caller is
            // still among the names returned.
            if (before) before(w);
            w->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
        Find<QAction>("ConnectToVelmora1")->trigger();
        EXPECT_TRUE(modals.Done());
        // A short exchange may already be over when the click returns, so either state is accepted
        // as proof that it was started.
        EXPECT_TRUE(program->ConnectToVelmoraForm()->ExchangeRunning() || Ended());
        // The exchange goes on after the window has closed and needs the event loop, which
        // qWaitFor keeps running. After 30 seconds the wait fails and prints the progress lines,
        // which show how far it came.
        EXPECT_TRUE(QTest::qWaitFor([this] { return Ended(); }, 30000)) << Lines().join('|').toStdString();
        return listed;
    }
    // Both conditions are needed: the exchange has stopped, and the progress window has offered
    // its OK button. isHidden() looks at the button's own state, so the answer does not depend on
    // whether the window around it is on screen.
    bool Ended() const {
        auto* ok = Progress()->findChild<QPushButton*>(QStringLiteral("OKButton"));
        return !program->ConnectToVelmoraForm()->ExchangeRunning() && !ok->isHidden();
    }
    QStringList Lines() const { return Progress()->Lines(); }
};

// Five rows cover the ways a race can go: new, to be resent, held back by its status, missing on
// disk, and unticked by the operator. The second Connect then shows what is not repeated.
TEST_F(ResultsExchangeWindowTest, ConnectUploadsTheRacesLeavesMarkersAndAppliesTheUpdate) {
    FtpServer server;
    StartWith(server);
    const std::string cup = AddRace("VLM 037 01_05_2016 Cup.race", "  not yet");
    const std::string again = AddRace("VLM 037 01_02_2016 Daily Velmora.race", "resend");
    AddRace("VLM 037 01_03_2016 Test.race", "don't send");
    // Listed but never written to disk, which leads to the "can't find" status and the message
    // checked below.
    AddRace("VLM 037 01_04_2016 Lost.race", "  not yet", false);
    AddRace("VLM 037 01_06_2016 Unticked.race", "  not yet");
    PublishUpdate(server, 3);
    // Older than the update's 20160105, so the update is wanted. This date also goes into the name
    // of the first database marker, db037120151201.txt.
    Defaults.DBDate = "20151201";

    const QStringList listed = Connect([](QWidget* w) {
        auto* list = w->findChild<QListWidget*>(QStringLiteral("ToSendListBox"));
        // The window leaves out the "don't send" race, so its positions are not those of the sent
        // races: item 3 is the fourth race shown, which is Row(5).
        list->item(3)->setCheckState(Qt::Unchecked);
    });
    EXPECT_EQ(listed, (QStringList{"VLM 037 01_05_2016 Cup.race", "VLM 037 01_02_2016 Daily Velmora.race",
                                   "VLM 037 01_04_2016 Lost.race", "VLM 037 01_06_2016 Unticked.race"}));

    // The races byte-exact under their upload names, each with its marker, the connection marker, and the
    // database marker (with the date before this update) beside the updates.
    EXPECT_EQ(ReadWholeFile(server.DataIn() / "VLM_037_01_05_2016_Cup.race"), cup);
    // Blanks in the file name become underscores on the server, while the list of sent races keeps
    // the name with blanks.
    EXPECT_EQ(ReadWholeFile(server.DataIn() / "VLM_037_01_02_2016_Daily_Velmora.race"), again);
    // A race marker has the upload name with .done in place of .race; the connection marker is
    // named after Code. Each holds only the version line.
    for (const char* marker :
         {"VLM_037_01_05_2016_Cup.done", "VLM_037_01_02_2016_Daily_Velmora.done", "connect0371.txt"})
        EXPECT_EQ(ReadWholeFile(server.DataIn() / marker), "1.01\r\n") << marker;
    EXPECT_EQ(ReadWholeFile(server.DataOut() / "db037120151201.txt"), "1.01\r\n");
    // Neither the race held back by its status nor the unticked one may reach the server.
    EXPECT_FALSE(std::filesystem::exists(server.DataIn() / "VLM_037_01_03_2016_Test.race"));
    EXPECT_FALSE(std::filesystem::exists(server.DataIn() / "VLM_037_01_06_2016_Unticked.race"));

    // The whole row is compared, date and time included, so this needs the test's clock to stand
    // at a fixed time.
    EXPECT_EQ(SentRaces.Row(1), (SentRaceRow{"   sent", "direct", "12/20/15 10:00 am", "VLM 037 01_05_2016 Cup.race"}));
    EXPECT_EQ(SentRaces.Row(2).Status, "   sent");
    EXPECT_EQ(SentRaces.Row(3).Status, "don't send");
    EXPECT_EQ(SentRaces.Row(4).Status, "can't find");
    // Unticking is remembered: the row went in as "  not yet" and comes out as "don't send", so
    // later exchanges pass it over too.
    EXPECT_EQ(SentRaces.Row(5).Status, "don't send");
    EXPECT_THAT(prompter->Texts(), Contains("VLM 037 01_04_2016 Lost.race\r\rThis file is listed as needing to be "
                                            "sent\rbut it can't be found!"));

    // The update was applied: its racers are in the database and its date is the database date.
    EXPECT_GE(FindIDIndex("50000002"), 0);
    EXPECT_EQ(Defaults.DBDate.str(), "20160105");
    EXPECT_TRUE(std::filesystem::exists(install.DataFolderPath() / UpdateFolderName / UpdateVlm));
    // The unpacked file stays and the archive goes. The upgrade test below deletes such an
    // unpacked file to have the same update fetched again.
    EXPECT_FALSE(std::filesystem::exists(install.DataFolderPath() / UpdateFolderName / UpdateZip));

    const QStringList lines = Lines();
    EXPECT_EQ(lines.front(), "Connecting . . .");
    EXPECT_THAT(lines, Contains(QString("Connected . . .")));
    EXPECT_THAT(lines, Contains(QString("(the server offers no TLS: this connection is not encrypted)")));
    // Counts the ticked races: Cup, Daily Velmora and Lost. The lost one is included, as its file
    // is only missed when its turn comes.
    EXPECT_THAT(lines, Contains(QString("3 races to send")));
    EXPECT_THAT(lines, Contains(QString("3 Competitors added, 0 updated")));
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"Finished - Thank You", "",
                                                        "(you can disconnect from the "
                                                        "Internet now)"}));
    // The password must not show up in the progress window, so every line is searched and not only
    // those about connecting.
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QLatin1String(FtpServer::Password)));

    // The update already applied is not fetched again; the database marker still goes.
    Connect();
    // DBDate has moved on since the first exchange, so this marker is db037120160105.txt, a second
    // file beside the earlier one.
    EXPECT_TRUE(std::filesystem::exists(server.DataOut() / ("db0371" + Defaults.DBDate.str() + ".txt")));
    EXPECT_THAT(Lines(), ::testing::Not(Contains(QString("Downloading database update . . ."))));
    // By now the rows read "   sent", "don't send" or "can't find", and none of these asks for an
    // upload.
    EXPECT_THAT(Lines(), Contains(QString("0 races to send")));
}

TEST_F(ResultsExchangeWindowTest, AServerLostMidExchangeSaysWhereAndMarksNothingSentThatWasNot) {
    // The last option is the upload name of the second race, with underscores, and that is where
    // the exchange breaks off. One race is finished before it and one is still waiting after it.
    FtpServer server(FtpServer::Options{false, HttpsServer::Certificate::SignedByTestCa, "VLM_037_01_06_2016_B.race"});
    StartWith(server);
    AddRace("VLM 037 01_05_2016 A.race", "  not yet");
    AddRace("VLM 037 01_06_2016 B.race", "  not yet");
    AddRace("VLM 037 01_07_2016 C.race", "resend");

    Connect();
    EXPECT_EQ(SentRaces.Row(1).Status, "   sent");
    // A race changes to "   sent" only after its own upload has succeeded. B keeps "  not yet" and
    // C, whose turn never came, keeps "resend", so the next exchange takes both.
    EXPECT_EQ(SentRaces.Row(2).Status, "  not yet");
    EXPECT_EQ(SentRaces.Row(3).Status, "resend");
    const QStringList lines = Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_THAT(lines.back().toStdString(), HasSubstr("Sending VLM 037 01_06_2016 B.race failed: "));
    // The failure has to be the last line; a closing thank-you after it would tell the operator
    // that everything had arrived.
    EXPECT_THAT(lines, ::testing::Not(Contains(QString("Finished - Thank You"))));
    EXPECT_THAT(prompter->Texts().back(), HasSubstr("Sending VLM 037 01_06_2016 B.race failed"));
}

TEST_F(ResultsExchangeWindowTest, AServerThatCannotBeReachedEndsTheExchangeWithTheConnectMessage) {
    FtpServer server;
    StartWith(server);
    // Stopped only after StartWith, which needs a running server for its host. The registry then
    // points at an address where nobody answers.
    server.Stop();
    AddRace("VLM 037 01_05_2016 A.race", "  not yet");
    Connect();
    EXPECT_THAT(prompter->Texts(), Contains("No Socket found (not on-line) or unable to connect to Velmora.com"));
    EXPECT_THAT(Lines().back().toStdString(), HasSubstr("Connecting failed: "));
    EXPECT_EQ(SentRaces.Row(1).Status, "  not yet");
}

TEST_F(ResultsExchangeWindowTest, TheSentRacesListShowsTheRowsAndChangesAStatus) {
    FtpServer server;
    StartWith(server);
    AddRace("VLM 037 01_05_2016 A.race", "   sent");
    // AddRace leaves method and date empty, so they are set afterwards for the grid to show.
    SentRaces.Row(1).Method = "direct";
    SentRaces.Row(1).Date = "1/5/16 3:07 pm";
    AddRace("VLM 037 01_06_2016 B.race", "can't find");
    // Three steps for three windows: the list, the status dialog that Enter opens on top of it,
    // and the list again with the changed row.
    modals.Then("FilesSentForm", [](QWidget* w) {
        auto* grid = w->findChild<QTableWidget*>(QStringLiteral("SentGrid"));
        // Grid rows count from 0 and the races from Row(1), so grid row 1 is SentRaces.Row(2), the
        // race whose status is changed below.
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), " Sent Date/Time");
        EXPECT_EQ(grid->item(0, 1)->text(), "direct");
        EXPECT_EQ(grid->item(1, 3)->text(), "VLM 037 01_06_2016 B.race");
        // The list comes up with its last race selected, and that is the one Enter acts on.
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("ConnectButton"))->isVisible());
        // Enter on the selected race opens its status (after this step: the script answers one window at a
        // time).
        QTimer::singleShot(0, grid, [grid] { QTest::keyClick(grid, Qt::Key_Return); });
    });
    modals.Then("ChangeSentStatusForm", [](QWidget* w) {
        // "can't find" counts as not to send.
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("StatusRadio1"))->isChecked());
        // The first choice stands for "resend", as the grid shows in the next step.
        w->findChild<QRadioButton*>(QStringLiteral("StatusRadio0"))->click();
        w->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    modals.Then("FilesSentForm", [](QWidget* w) {
        auto* grid = w->findChild<QTableWidget*>(QStringLiteral("SentGrid"));
        EXPECT_EQ(grid->item(1, 0)->text(), "resend");
        w->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    Find<QAction>("DataTranferLog1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(SentRaces.Row(2).Status, "resend");
}

TEST_F(ResultsExchangeWindowTest, TheStatusChoiceAndACompetitorChangeReachTheRaceRow) {
    FtpServer server;
    StartWith(server);
    // The list and the exchange window are the ones the program put in force.
    EXPECT_EQ(Installed<SentStatusListener>::Current(), program->FilesSentForm());
    EXPECT_EQ(Installed<ResultsServerExchange>::Current(), program->ConnectToVelmoraForm());
    Find<QRadioButton>("StatusRadioGroup2")->click();
    // Row 0 means that the file is not in the list. The click on the status choice has to have
    // added the row for the current race.
    const int row = RowForFile(RaceFileName(Race));
    ASSERT_NE(row, 0);
    EXPECT_EQ(SentRaces.Row(row), (SentRaceRow{"   sent", "  -", "  -", RaceFileName(Race)}));
    // A change to a race marked as sent turns it back to "resend", so the copy on the server does
    // not stay out of date.
    SetNeedsToBeSent(Race);
    EXPECT_EQ(SentRaces.Row(row).Status, "resend");
    // The main window picks up the new status on its timer tick, so one tick is needed before the
    // radio button can be read.
    Tick1();
    EXPECT_TRUE(Find<QRadioButton>("StatusRadioGroup0")->isChecked());
}

// One offer is taken through three exchanges: a damaged archive, a wrong checksum and a correct
// download. Only the last may leave a file behind and set CheckedUpgrade.
TEST_F(ResultsExchangeWindowTest, AnAcceptedUpgradeIsKeptOnlyOnceItsChecksPass) {
    FtpServer server;
    StartWith(server);
    // These lines take the place of racers in the update file: a confirmation message that names
    // the file to download if the operator accepts.
    const std::vector<std::string> offer = {"  <Msg>", "    <B>Version 1.02 is ready</B>",
                                            "    <Type>Confirmation</Type>", "    <File>ver102Setup.zip</File>",
                                            "  </Msg>"};
    ASSERT_TRUE(MakeArchive(server.DataOut() / UpdateZip, {{UpdateVlm, UpdateFileBytes(offer)}}, true));
    ASSERT_TRUE(MakeArchive(server.DataOut() / "ver102Setup.zip", {{"velmora", std::string(20000, 'p')}}));
    WriteWholeFile(server.DataOut() / "ver102Setup.zip.sha256", std::string(64, '0') + "  ver102Setup.zip\n");
    const std::filesystem::path kept = install.DataFolderPath() / UpgradeFolderName / "ver102Setup.zip";
    // Read before the file on the server is cut in half, because the second part of the test puts
    // these bytes back.
    const std::string whole = ReadWholeFile(server.DataOut() / "ver102Setup.zip");
    const std::filesystem::path updates = install.DataFolderPath() / UpdateFolderName;

    // An upgrade that the server holds cut short reads as a damaged archive, with no checksum to compare.
    std::filesystem::rename(server.DataOut() / "ver102Setup.zip.sha256", server.Root() / "kept.sha256");
    TruncateFile(server.DataOut() / "ver102Setup.zip", whole.size() / 2);
    // Accepts the offer to download. The answer has to wait in the queue, since the question comes
    // up in the middle of the exchange.
    prompter->Answer(MsgAnswer::OK);
    Connect();
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_THAT(prompter->Texts().back(), HasSubstr("Download of ver102Setup.zip failed\r\rthe archive is damaged"));
    EXPECT_THAT(Lines().back().toStdString(), HasSubstr("Checking ver102Setup.zip failed: the archive is damaged"));
    WriteWholeFile(server.DataOut() / "ver102Setup.zip", whole);
    std::filesystem::rename(server.Root() / "kept.sha256", server.DataOut() / "ver102Setup.zip.sha256");
    // With the unpacked update still in the folder it would count as received, and the offer
    // inside it would not come up again.
    std::filesystem::remove(updates / UpdateVlm);
    prompter->Clear();

    // The published checksum does not match: the download is deleted and the operator told why.
    prompter->Answer(MsgAnswer::OK);
    Connect();
    EXPECT_FALSE(std::filesystem::exists(kept));
    // The whole folder is checked, so a partial or temporary file under another name would be
    // found as well.
    EXPECT_TRUE(std::filesystem::is_empty(kept.parent_path()));
    EXPECT_FALSE(CheckedUpgrade.UpdateNeeded);
    EXPECT_THAT(prompter->Texts().back(), HasSubstr("Download of ver102Setup.zip failed\r\r"));
    EXPECT_THAT(prompter->Texts().back(), HasSubstr("checksum"));

    // With the right checksum it is kept; the restart question comes and Cancel keeps the program running.
    WriteWholeFile(server.DataOut() / "ver102Setup.zip.sha256", Zip().Sha256Hex(server.DataOut() / "ver102Setup.zip"));
    std::filesystem::remove(updates / UpdateVlm);
    prompter->Clear();
    prompter->Answer(MsgAnswer::OK);
    // Answers are used in order: OK accepts the download, Cancel declines the restart.
    prompter->Answer(MsgAnswer::Cancel);
    Connect();
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(CheckedUpgrade.UpdateNeeded);
    EXPECT_EQ(CheckedUpgrade.File, kept);
    EXPECT_FALSE(CheckedUpgrade.RestartSoftware);
    EXPECT_THAT(prompter->Texts(), Contains("The update will take effect next time the software is started\r\r"
                                            "Restart the software now ?"));
    // CheckedUpgrade is global. Reset here, so that no later test finds an upgrade waiting to be
    // installed.
    CheckedUpgrade = CheckedUpgradeType{};
}

} // namespace

namespace {

TEST_F(ResultsExchangeWindowTest, TheExchangeWindowOpensFromBothPagesAndFromTheList) {
    FtpServer server;
    StartWith(server);
    AddRace("VLM 037 01_05_2016 A.race", "  not yet");
    for (const char* button : {"ConnectButton1", "ConnectButton2"}) {
        SCOPED_TRACE(button);
        modals.Then("ConnectToVelmoraForm", [](QWidget* w) {
            // The races to send are listed, ticked, with the focus on the list; the view button shows.
            auto* list = w->findChild<QListWidget*>(QStringLiteral("ToSendListBox"));
            EXPECT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
            EXPECT_EQ(w->focusWidget(), list);
            EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("ViewButton"))->isVisible());
            EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("PassiveRadio"))->isChecked());
            // Escape closes the window without an exchange, so the race is still waiting when the
            // second button is tried.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Find<QPushButton>(button)->click();
        EXPECT_TRUE(modals.Done());
    }
    // From the list: the exchange window has no view button then, and the list no connect button behind it.
    modals.Then("FilesSentForm", [](QWidget* w) {
        // The click opens the next scripted window, so it is put off until this step has returned.
        QTimer::singleShot(0, w, [w] { w->findChild<QPushButton*>(QStringLiteral("ConnectButton"))->click(); });
    });
    modals.Then("ConnectToVelmoraForm", [](QWidget* w) {
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("ViewButton"))->isVisible());
        w->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    // Cancelling the exchange window leads back to the list, which needs a step of its own to be
    // closed.
    modals.Then("FilesSentForm", ModalScript::Click("OKButton"));
    Find<QAction>("DataTranferLog1")->trigger();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(SentRaces.Row(1).Status, "  not yet");
    // Opening and cancelling must not contact the server, or the connection marker would be there.
    EXPECT_FALSE(std::filesystem::exists(server.DataIn() / "connect0371.txt"));
}

} // namespace

namespace {

TEST_F(ResultsExchangeWindowTest, AnUpdateThatCouldNotBeAppliedIsFetchedAgainNextTime) {
    FtpServer server;
    StartWith(server);
    // The archive would write outside the update folder: it is refused whole and reported.
    ASSERT_TRUE(MakeArchive(server.DataOut() / UpdateZip,
                            {{UpdateVlm, UpdateFileBytes(NewRacerElements(2))}, {"../escaped.vlm", "x"}}));
    Connect();
    // "../escaped.vlm" counted from the update folder would end up in the data folder, so that is
    // where to look for it.
    EXPECT_FALSE(std::filesystem::exists(install.DataFolderPath() / "escaped.vlm"));
    EXPECT_THAT(prompter->Texts().front(), HasSubstr("Error unzipping file ("));
    EXPECT_THAT(prompter->Texts().front(), HasSubstr("would leave the folder"));
    EXPECT_THAT(prompter->Texts(), Contains(HasSubstr("Unable to update Database")));
    // The good entry of the same archive is not used either: a negative index means that the racer
    // is not in the database.
    EXPECT_LT(FindIDIndex("50000001"), 0);
    // The date must not advance on a failure, because it is what records the update as applied.
    EXPECT_NE(Defaults.DBDate.str(), "20160105");

    // The server mends it: the next exchange fetches the same update again and applies it.
    PublishUpdate(server, 2);
    // Removes the messages of the refused archive before the second exchange adds its own.
    prompter->Clear();
    Connect();
    EXPECT_THAT(Lines(), Contains(QString("Downloading database update . . .")));
    EXPECT_GE(FindIDIndex("50000001"), 0);
    EXPECT_EQ(Defaults.DBDate.str(), "20160105");
}

} // namespace
