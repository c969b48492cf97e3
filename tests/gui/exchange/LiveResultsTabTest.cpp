// The live-results tab of the real main window, its message and attached-reports windows, the timing screen's
// message button and the preview's attach button, against the test service.
#include "../program/MainWindowFixture.h"

#include "core/exchange/LiveResultsQueue.h"
#include "core/exchange/LiveResultsTab.h"
#include "core/exchange/ReportBuffer.h"
#include "core/program/ProgramLifecycle.h"
#include "gui/exchange/LiveResultsPage.h"
#include "gui/exchange/PrintForm.h"
#include "gui/exchange/RTManageAttachmentsForm.h"
#include "gui/exchange/RTMessageForm.h"
#include "gui/timing/SingleCourseForm.h"
#include "platform/Cp1252.h"
#include "platform/QtHttpClient.h"
#include "support/qt/LiveResultsServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

// Runs each test against a service inside the test process. The global site address leads there,
// the real HTTP client carries the requests, and the tests compare Race with the state the service
// has recorded. Tests start the program through StartWithRace and mostly move the sending on with
// SendAll.
class LiveResultsTab : public MainWindowTest {
protected:
    void SetUp() override {
        // Saved before the first ASSERT, because TearDown also runs after a failed SetUp and would
        // otherwise write an empty site back.
        saved_ = LiveResultsSite;
        ASSERT_TRUE(server.Ready());
        // Set before any test starts the program, so its first request already goes to the test
        // service.
        LiveResultsSite.BaseAddress = ToCp1252(server.BaseAddress());
    }
    void TearDown() override {
        // The program or its timing screen may be missing if the start failed. An open timing
        // screen is closed first, while the program behind it still exists, and the flags are
        // reset after that.
        if (program && program->SingleCourseForm() && program->SingleCourseForm()->isVisible())
            program->SingleCourseForm()->close();
        TimingScreens = {};
        MainWindowTest::TearDown();
        // Restored last, so the address still points to the test service while the base class
        // takes the program down.
        LiveResultsSite = saved_;
    }
    LiveResultsPage* Page() const { return MainForm()->LiveResultsTab(); }
    template <typename T> T* Control(const char* name) const { return Page()->findChild<T*>(QLatin1String(name)); }
    // The tab shown the way the operator gets there: a click on its tab.
    void ShowTab() {
        auto* tabs = MainForm()->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->tabText(2), QStringLiteral("Velmora Live"));
        tabs->setCurrentIndex(2);
        ASSERT_TRUE(Page()->isVisible());
    }
    // Sender ticks until the race is registered and everything is sent.
    void SendAll() {
        // Each poll moves the test clock on by a second and ticks the sender by hand, so the test
        // does not depend on the real one-second timer. Between polls qWaitFor handles events, and
        // that is when the replies come in.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                clock.Advance(1000);
                Page()->Link().LTTimerTimer();
                // An LTID of 0 means the race is not registered yet. While a request is under way
                // its result is still open, so the marks are not looked at.
                if (Race.Header.LTID == 0 || Page()->Link().InFlight()) return false;
                // Competitors count from 1. Each has two marks, and an empty one means that part
                // has not been sent.
                for (int i = 1; i <= Race.NumComps; ++i)
                    if (Race.Comps[i].LTSent.empty() || Race.Comps[i].LTRSent.empty()) return false;
                return LTQueuePending(Race.Header) == 0 && !Race.Header.LTOnCourseSent.empty();
            },
            15000));
        // The wait ends as soon as the state is complete. This extra tick lets the sender and the
        // page's controls see that finished state before a test checks them.
        clock.Advance(1000);
        Page()->Link().LTTimerTimer();
    }
    // The service keeps its races under the ID written as decimal text. An unknown ID gives an
    // empty object, so a check on its contents fails without a crash.
    QJsonObject ServiceRace() const {
        return server.State()[QStringLiteral("races")].toObject()[QString::number(Race.Header.LTID)].toObject();
    }
    // The race is filled after the start, since the start sets up the program that shows it, and
    // the tab is opened last.
    void StartWithRace() {
        ASSERT_TRUE(StartProgram());
        FillRace(4);
        ShowTab();
    }

    LiveResultsServer server;
    // Declared before httpInstall, which refers to it. Members are destroyed in reverse order, so
    // the client is uninstalled before it goes away.
    QtHttpClient http;
    ScopedInstall<HttpClient> httpInstall{http};
    LiveResultsSiteType saved_;
};

TEST_F(LiveResultsTab, StartUpRunsTheTimersAndTheButtonsWaitForTheRaceToRegister) {
    StartWithRace();
    auto* sender = Page()->findChild<QTimer*>(QStringLiteral("LTTimer"));
    auto* check = Page()->findChild<QTimer*>(QStringLiteral("LTTimer2"));
    ASSERT_TRUE(sender && check);
    EXPECT_TRUE(sender->isActive());
    // The sender ticks once a second and the change check every 20 ms, so about 50 checks fall
    // between two sender ticks.
    EXPECT_EQ(sender->interval(), 1000);
    EXPECT_TRUE(check->isActive());
    EXPECT_EQ(check->interval(), 20);
    EXPECT_EQ(Installed<LiveResultsSender>::Current(), Page());
    EXPECT_EQ(Installed<LiveResultsMarks>::Current(), &Page()->Marks());
    EXPECT_TRUE(Control<QCheckBox>("LTSendCheckBox")->isChecked());
    // The checks follow this tick without a return to the event loop, so no reply can have
    // registered the race in between.
    Page()->Link().LTTimerTimer();
    EXPECT_FALSE(Control<QPushButton>("LTSendMessageButton")->isEnabled());
    EXPECT_FALSE(Control<QLabel>("LTRaceLinkLabel")->isVisible());
    EXPECT_EQ(Control<QLabel>("LTRaceLinkLabel2")->text(), QLatin1String(NotRegisteredNote));

    SendAll();
    EXPECT_NE(Race.Header.LTID, 0);
    EXPECT_TRUE(Control<QPushButton>("LTSendMessageButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("LTAttachedReportsButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("LTResendData")->isEnabled());
    EXPECT_TRUE(Control<QLabel>("LTRaceLinkLabel")->isVisible());
    // The timing screen has not been opened, yet its message button has to follow the registration
    // too.
    EXPECT_TRUE(program->SingleCourseForm()->findChild<QPushButton*>(QStringLiteral("LTMessageButton"))->isEnabled());
    EXPECT_EQ(ServiceRace()[QStringLiteral("comps")].toObject().size(), 4);
}

TEST_F(LiveResultsTab, TheHiddenLogShowsRequestsOnceItsLabelIsClicked) {
    StartWithRace();
    auto* memo = Control<QPlainTextEdit>("LTMemo");
    EXPECT_FALSE(memo->isVisible());
    // The label is the way to the log; a plain mouse click on it is enough.
    QTest::mouseClick(Control<QLabel>("LTSecretLabel"), Qt::LeftButton);
    ASSERT_TRUE(memo->isVisible());
    SendAll();
    // Each request is logged with a running number and its full address, so the log has to begin
    // with number 1.
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("1 ") + server.BaseAddress() + "/VLM.php?r="));
    EXPECT_LE(memo->document()->blockCount(), 20);
}

TEST_F(LiveResultsTab, AMessageFromTheTabIsQueuedAndReachesTheService) {
    StartWithRace();
    SendAll();
    QTest::mouseClick(Control<QPushButton>("LTSendMessageButton"), Qt::LeftButton);
    TRTMessageForm* form = program->RTMessageForm();
    // From the tab the window opens without blocking, so the click returns and the test works on
    // the form directly. From the timing screen the same window is modal and needs a scripted
    // step.
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, 2000));
    EXPECT_TRUE(form->RadioButton1->isChecked());
    // The box is editable, and Qt may report either the box or its inner line edit as the focus
    // widget.
    EXPECT_TRUE(form->focusWidget() == form->MessageCombo || form->focusWidget() == form->MessageCombo->lineEdit());
    form->RadioButton3->click();
    // The second entry of the minutes list; it reaches the service as "10".
    form->MinutesCombo->setCurrentIndex(1);
    form->MessageCombo->setCurrentIndex(0);
    // Return in the message box has to send the message and close the window, without a click on
    // the send button.
    QTest::keyClick(form->MessageCombo, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    // The message first waits in the race's own queue. It goes out with the sender's ticks in
    // SendAll.
    ASSERT_EQ(LTQueuePending(Race.Header), 1);
    SendAll();
    const QJsonArray queue = server.State()[QStringLiteral("queue")].toArray();
    ASSERT_EQ(queue.size(), 1);
    EXPECT_EQ(queue[0].toObject()[QStringLiteral("min")].toString(), QStringLiteral("10"));
    // The text arrives with plus signs for its spaces, as a query string carries them; the service
    // records it as received.
    EXPECT_EQ(queue[0].toObject()[QStringLiteral("mess")].toString(),
              QStringLiteral("Course+hold,+racing+will+resume+shortly"));
    EXPECT_EQ(Control<QLabel>("LTReportProgressLabel")->text(),
              QStringLiteral("Number of calls left to be made to send report : 0"));
}

TEST_F(LiveResultsTab, TheTimingScreensButtonShowsTheMessageWindowModally) {
    StartWithRace();
    SendAll();
    QAction* item = MainForm()->menuBar()->findChild<QAction*>(QStringLiteral("SingleCourseTiming1"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    TSingleCourseForm* screen = program->SingleCourseForm();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->isVisible(); }, 2000));
    bool modal = false;
    // Queued before the click, because the click on the timing screen's button returns once the
    // modal window has closed.
    modals.Then("RTMessageForm", [&](QWidget* w) {
        modal = w->isModal();
        auto* form = static_cast<TRTMessageForm*>(w);
        form->RadioButton2->click();
        form->MessageCombo->setCurrentText(QStringLiteral("Race has finished"));
        form->SendButton->click();
    });
    screen->LTMessageButton->click();
    EXPECT_TRUE(modals.Done());
    EXPECT_TRUE(modal);
    ASSERT_EQ(LTQueuePending(Race.Header), 1);
    // SendAll is not called again, so the message is still at the head of the queue, in plain text
    // with its spaces.
    EXPECT_EQ(Race.Header.LTQueue[Race.Header.LTQueueHead].LTToSend, "Race has finished");
    EXPECT_EQ(Race.Header.LTQueue[Race.Header.LTQueueHead].LTWho, 0);
}

TEST_F(LiveResultsTab, AReportAttachedFromThePreviewIsListedViewedAndDeleted) {
    StartWithRace();
    SendAll();
    // The report is put into the preview's buffer directly. The page marker makes it two pages, so
    // the attaching has to cope with more than one.
    PreviewReport.Lines = {"VELMORA RESULTS", "1  Ann Smith   1:05.43", PageMarker, "page two"};
    prompter->Input("Day 1 Results");
    TPrintForm& preview = PrintForm();
    EXPECT_EQ(preview.AttachToLTButton->text(), QStringLiteral("Attach to \"Velmora Live\""));
    preview.AttachToLTButton->click();
    ASSERT_FALSE(prompter->Messages.empty());
    EXPECT_TRUE(prompter->Messages.back().Text.rfind("Attach to \"Velmora Live\" - Day 1 Results", 0) == 0);
    // Attaching puts the report into the queue as four entries and sends nothing yet; SendAll
    // below empties the queue.
    EXPECT_EQ(LTQueuePending(Race.Header), 4);
    SendAll();
    // Clears the messages of the attaching, so the search at the end looks at those of listing,
    // viewing and deleting.
    prompter->Clear();

    prompter->Answer(MsgAnswer::OK); // fetch the list
    prompter->Answer(MsgAnswer::OK); // view the report
    prompter->Answer(MsgAnswer::OK); // delete it
    QStringList shownLines;
    // Starts at -1 so that a last step that did not run cannot pass for an empty list.
    int rowsAfterDelete = -1;
    modals.Then("RTManageAttachmentsForm", [&](QWidget* w) {
        auto* form = static_cast<TRTManageAttachmentsForm*>(w);
        ASSERT_EQ(form->ReportsGrid->rowCount(), 1);
        EXPECT_EQ(form->ReportsGrid->item(0, 1)->text(), QStringLiteral("Day 1 Results"));
        // Opens the preview from inside this window, which is why the next step is for PrintForm
        // and the attachments window comes up again after it.
        form->PrintButton->click();
    });
    modals.Then("PrintForm", [&](QWidget* w) {
        shownLines = static_cast<TPrintForm*>(w)->PrintPreviewEdit->toPlainText().split('\n');
        static_cast<QDialog*>(w)->reject();
    });
    modals.Then("RTManageAttachmentsForm", [&](QWidget* w) {
        auto* form = static_cast<TRTManageAttachmentsForm*>(w);
        form->DeleteButton->click();
        // The row goes once the service has answered, so the step keeps handling events until the
        // grid is empty before it closes the window.
        ASSERT_TRUE(QTest::qWaitFor([form] { return form->ReportsGrid->rowCount() == 0; }, 5000));
        rowsAfterDelete = form->ReportsGrid->rowCount();
        form->reject();
    });
    Control<QPushButton>("LTAttachedReportsButton")->click();
    // The list is fetched before the window opens, so the click can return early. The wait covers
    // all the steps and the closing of the window.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return modals.Done() && !program->RTManageAttachmentsForm()->isVisible(); }, 10000));
    EXPECT_THAT(shownLines.mid(0, 2),
                ::testing::ElementsAre(QStringLiteral("VELMORA RESULTS"), QStringLiteral("1  Ann Smith   1:05.43")));
    EXPECT_EQ(rowsAfterDelete, 0);
    EXPECT_THAT(prompter->Texts(), ::testing::Contains(std::string(ReportDeletedMessage)));
}

TEST_F(LiveResultsTab, TheLogoListFillsTheChoiceAndTheChoiceIsTheSettings) {
    StartWithRace();
    QTest::mouseClick(Control<QLabel>("GetLogosLabel"), Qt::LeftButton);
    auto* combo = Control<QComboBox>("LogoCombo");
    ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->count() == 3; }, 5000)) << combo->count();
    // With a check every 20 ms, 50 ms leaves room for two of them.
    QTest::qWait(50); // the change check's ticks leave the fetched list as it is
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("blue hill"));
    EXPECT_EQ(Control<QLabel>("numLogosLabel")->text(), QStringLiteral("(3 available)"));
    EXPECT_TRUE(Control<QLabel>("numLogosLabel")->isVisible());
    EXPECT_FALSE(Control<QLabel>("PopulatingLogosLabel")->isVisible());
    combo->setFocus();
    // An S would normally jump to "summit", the entry that index 2 stores below, so an unchanged
    // index shows that the key was ignored.
    QTest::keyClick(combo, Qt::Key_S); // typed keys pick nothing
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, the signal of a choice by the user, so it is sent
    // by hand to get the setting stored.
    emit combo->activated(2);
    EXPECT_EQ(Defaults.TamselLogo, "summit");

    // With the service down the same click has to end in the connection message.
    server.SetDown(true);
    QTest::mouseClick(Control<QLabel>("GetLogosLabel"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompter->Messages.empty(); }, 5000));
    EXPECT_EQ(prompter->Messages.back().Text, ConnectErrorMessage);
}

TEST_F(LiveResultsTab, SwitchingOffARegisteredRaceRemovesItFromTheService) {
    StartWithRace();
    SendAll();
    // Kept now, because the removal sets the header's ID to 0 and the later checks still need the
    // old one.
    const int32_t id = Race.Header.LTID;
    prompter->Answer(MsgAnswer::OK);
    Control<QCheckBox>("LTSendCheckBox")->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return Race.Header.LTID == 0; }, 5000));
    EXPECT_FALSE(Race.HeaderPage.LTSend);
    // With both marks empty each competitor counts as unsent, so a new registration sends the
    // whole race again.
    for (int i = 1; i <= Race.NumComps; ++i)
        EXPECT_TRUE(Race.Comps[i].LTSent.empty() && Race.Comps[i].LTRSent.empty());
    EXPECT_FALSE(server.State()[QStringLiteral("races")].toObject().contains(QString::number(id)));
    EXPECT_EQ(prompter->Messages.back().Text, RaceRemovedMessage());
    // Nothing goes while the switch is off; ticking it again registers the race anew.
    const int before = server.Requests().size();
    Page()->Link().LTTimerTimer();
    EXPECT_EQ(server.Requests().size(), before);
    Control<QCheckBox>("LTSendCheckBox")->click();
    SendAll();
    EXPECT_NE(Race.Header.LTID, 0);
    EXPECT_NE(Race.Header.LTID, id);
}

TEST_F(LiveResultsTab, CancellingTheRemovalTicksTheSwitchAgain) {
    StartWithRace();
    SendAll();
    prompter->Answer(MsgAnswer::Cancel);
    Control<QCheckBox>("LTSendCheckBox")->click();
    // Checked straight after the click with no wait, since a cancelled removal has nothing to ask
    // of the service.
    EXPECT_TRUE(Control<QCheckBox>("LTSendCheckBox")->isChecked());
    EXPECT_TRUE(Race.HeaderPage.LTSend);
    EXPECT_NE(Race.Header.LTID, 0);
}

TEST_F(LiveResultsTab, ResendAllDataSendsEverythingAgain) {
    StartWithRace();
    SendAll();
    const int comps = ServiceRace()[QStringLiteral("counts")].toObject()[QStringLiteral("C")].toInt();
    Control<QPushButton>("LTResendData")->click();
    EXPECT_EQ(prompter->Messages.back().Text, ResendMessage());
    // SendAll waits for filled marks. If the resend had not emptied them, it would find everything
    // sent and the count would not grow by the four competitors.
    SendAll();
    EXPECT_EQ(ServiceRace()[QStringLiteral("counts")].toObject()[QStringLiteral("C")].toInt(), comps + 4);
}

TEST_F(LiveResultsTab, TheTabShowsWholeOnAScreenOf1024By600) {
    StartWithRace();
    MainForm()->resize(1024, 600);
    // Handles the resize and layout events, so the sizes below are those of the new window size.
    QApplication::processEvents();
    auto* scroll = MainForm()->findChild<QScrollArea*>(QStringLiteral("LiveResultsPageScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    for (QLabel* label : Page()->findChildren<QLabel*>()) {
        // Hidden labels have no size that matters, and a wrapped label may be narrower than its
        // text on one line.
        if (!label->isVisible() || label->wordWrap()) continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    }
    for (QPushButton* button : Page()->findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->objectName().toStdString();
    TRTMessageForm* form = program->RTMessageForm();
    // The message window has not been shown, so its wanted size is measured instead of its actual
    // one.
    EXPECT_LE(form->sizeHint().width(), 1024);
    EXPECT_LE(form->sizeHint().height(), 600);
}

// A prompter that notes whether the live-results timers run while the open dialog shows.
class TimersAtOpen : public ScriptedPrompter {
public:
    bool OpenFileName(const FileChoice& choice, std::string& path) override {
        // Looks at the timers before handing the call on, at the moment the dialog would be open.
        // Either timer running counts as running.
        if (page) senderRan = page->LTTimer->isActive() || page->LTTimer2->isActive();
        return ScriptedPrompter::OpenFileName(choice, path);
    }
    // Not owned; the test points it at the page of the running program.
    LiveResultsPage* page = nullptr;
    // Starts as true, so the test fails if the open dialog is not asked for at all.
    bool senderRan = true;
};

TEST_F(LiveResultsTab, OpenSwitchesTheTimersOffWhileItAsksAndOnAgainAfterwards) {
    StartWithRace();
    TimersAtOpen noting;
    noting.page = Page();
    // Takes the place of the fixture's prompter until the end of the test, and is undone before
    // noting itself is destroyed.
    ScopedInstall<Prompter> useNoting(noting);
    MainForm()->menuBar()->findChild<QAction*>(QStringLiteral("Open1"))->trigger();
    EXPECT_FALSE(noting.senderRan);
    EXPECT_TRUE(Page()->LTTimer->isActive());
    EXPECT_TRUE(Page()->LTTimer2->isActive());
}

} // namespace
