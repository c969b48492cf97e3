/*
 * Gives the operator the controls for sending a race to the live results site and hosts the link
 * that does the sending. Two timers drive the link, which is handed this page so that it can ask
 * for the race's settings and report registration, progress and log lines. The send box and the
 * logo mirror the global Race and Defaults: user actions write to those records, and ShowRecords()
 * copies them back on the fast timer. Web requests answer later through callbacks, which first
 * check that the page still exists and, where a race is concerned, that it is still the same one.
 */
#include "gui/exchange/LiveResultsPage.h"

#include "core/exchange/LiveResultsTab.h"
#include "core/files/Defaults.h"
#include "core/files/RaceFile.h"
#include "core/files/SetDataPath.h"
#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "gui/exchange/RTManageAttachmentsForm.h"
#include "gui/exchange/RTMessageForm.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// QLabel otherwise guesses from the content whether it is rich text. With plain text set,
// characters such as < in a later message are shown as they are.
QLabel* Text(QWidget* parent, const char* text) {
    auto* label = new QLabel(Q(text), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A label that reacts to a click, shown as a link (its text stays plain).
QLabel* LinkLabel(QWidget* parent, const char* name, const QString& text) {
    // This gives the label its looks and no behaviour: QLabel has no click signal, so the page
    // must also install its event filter on the label and handle it in eventFilter().
    auto* label = Named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

// Runs a window's command with the guard every command has: an error is reported, the program goes on.
template <typename F> void Guarded(F&& command) {
    // Exceptions must not escape from a slot into Qt's event loop, so commands that may throw are
    // run through here.
    try {
        command();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

} // namespace

LiveResultsPage::LiveResultsPage(QWidget* parent) : QWidget(parent), marks_(Race) {
    setObjectName(QStringLiteral("LiveResultsPage"));
    // The link receives the page before its widgets exist. That works because the timers that
    // drive it are connected further down and do not run until StartLiveResultsTimers().
    link_ = std::make_unique<LiveResultsLink>(Race, *this);
    const QString service = Q(ServiceTitle());

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QHBoxLayout;
    intro->addWidget(Text(this, "All Velmora results we be sent seamlessly to"));
    ResultsSiteLinkLabel = LinkLabel(this, "ResultsSiteLinkLabel", Q(LiveResultsSite.BaseAddress));
    intro->addWidget(ResultsSiteLinkLabel);
    intro->addStretch();
    layout->addLayout(intro);
    layout->addWidget(Text(this, "allowing racers and their families to see results in real time."));
    layout->addWidget(
        new QLabel(QStringLiteral("Your races can show your own logo on ") + service + ". To do this:", this));

    auto* step1 = new QHBoxLayout;
    LTSecretLabel = Named(Text(this, "1."), "LTSecretLabel");
    step1->addWidget(LTSecretLabel);
    step1->addWidget(Text(this, "Upload your logo by following the instructions on"));
    ResultsSiteLinkLabel2 = LinkLabel(this, "ResultsSiteLinkLabel2", QStringLiteral("this page"));
    step1->addWidget(ResultsSiteLinkLabel2);
    step1->addStretch();
    layout->addLayout(step1);
    auto* step2 = new QHBoxLayout;
    step2->addWidget(Text(this, "2. Get a list of all available logos by"));
    GetLogosLabel = LinkLabel(this, "GetLogosLabel", QStringLiteral("clicking here"));
    step2->addWidget(GetLogosLabel);
    PopulatingLogosLabel = Named(Text(this, "Getting the logos, please wait...."), "PopulatingLogosLabel");
    PopulatingLogosLabel->hide();
    step2->addWidget(PopulatingLogosLabel);
    step2->addStretch();
    layout->addLayout(step2);
    auto* step3 = new QHBoxLayout;
    step3->addWidget(Text(this, "3 Select from list"));
    LogoCombo = Named(new QComboBox(this), "LogoCombo");
    // The same word stands for an empty logo setting in ShowRecords(), so the two must stay alike.
    LogoCombo->addItem(QStringLiteral("none"));
    LogoCombo->setMinimumWidth(220);
    LogoCombo->installEventFilter(this);
    step3->addWidget(LogoCombo);
    numLogosLabel = Named(Text(this, ""), "numLogosLabel");
    numLogosLabel->hide();
    step3->addWidget(numLogosLabel);
    step3->addStretch();
    layout->addLayout(step3);

    auto* race = new QHBoxLayout;
    LTRaceLinkLabel = LinkLabel(this, "LTRaceLinkLabel", QStringLiteral("Click here"));
    LTRaceLinkLabel->hide();
    race->addWidget(LTRaceLinkLabel);
    LTRaceLinkLabel2 = Named(Text(this, NotRegisteredNote), "LTRaceLinkLabel2");
    race->addWidget(LTRaceLinkLabel2);
    race->addWidget(Text(this, "(click to open a page in your browser)"));
    race->addStretch();
    layout->addLayout(race);

    auto* buttons = new QHBoxLayout;
    LTAttachedReportsButton =
        Named(new QPushButton(QStringLiteral("Manage Attached Reports"), this), "LTAttachedReportsButton");
    LTSendMessageButton = Named(new QPushButton(QStringLiteral("Send A Message"), this), "LTSendMessageButton");
    LTResendData = Named(new QPushButton(QStringLiteral("Resend All Data"), this), "LTResendData");
    for (QPushButton* b : {LTAttachedReportsButton, LTSendMessageButton, LTResendData}) {
        // These three commands need a registered race; ShowRegistration() enables them once the
        // race has a nonzero LTID.
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    LTReportProgressLabel =
        Named(Text(this, "Number of calls left to be made to send report : 0"), "LTReportProgressLabel");
    layout->addWidget(LTReportProgressLabel);
    LTServiceStateLabel = Named(Text(this, ""), "LTServiceStateLabel");
    LTServiceStateLabel->setWordWrap(true);
    LTServiceStateLabel->hide();
    layout->addWidget(LTServiceStateLabel);
    LTSendCheckBox = Named(new QCheckBox(QStringLiteral("Send Race to ") + service, this), "LTSendCheckBox");
    LTSendCheckBox->setChecked(true);
    layout->addWidget(LTSendCheckBox);
    layout->addWidget(Text(this, "Official results are still sent to the results server by uploading the race."));
    LTMemo = Named(new QPlainTextEdit(this), "LTMemo");
    LTMemo->setReadOnly(true);
    // Once the limit is reached, the oldest lines drop out as new ones are added, so a long race
    // day cannot make the log grow without end.
    LTMemo->setMaximumBlockCount(LTMemoLines);
    LTMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    LTMemo->hide();
    layout->addWidget(LTMemo);
    Image1 = Named(new QLabel(service, this), "Image1");
    Image1->setToolTip(QStringLiteral("Visit ") + service);
    Image1->setCursor(Qt::PointingHandCursor);
    layout->addWidget(Image1);
    layout->addStretch();

    // A clickable label must be in this list as well as in eventFilter(). LTSecretLabel looks like
    // ordinary text, yet a click on it shows or hides the log.
    for (QLabel* clickable :
         {ResultsSiteLinkLabel, ResultsSiteLinkLabel2, LTSecretLabel, GetLogosLabel, LTRaceLinkLabel, Image1})
        clickable->installEventFilter(this);

    LTTimer = Named(new QTimer(this), "LTTimer");
    LTTimer->setInterval(1000);
    connect(LTTimer, &QTimer::timeout, this, [this] { Guarded([this] { link_->LTTimerTimer(); }); });
    LTTimer2 = Named(new QTimer(this), "LTTimer2");
    // This timer ticks up to 50 times a second, so the work done on it has to be cheap when
    // nothing has changed.
    LTTimer2->setInterval(20);
    connect(LTTimer2, &QTimer::timeout, this, [this] {
        Guarded([this] {
            // The controls are refreshed ahead of the link's work, so they follow the records even
            // if that work throws.
            ShowRecords();
            link_->LTTimer2Timer();
        });
    });
    // The clicked signal comes from the user and not from setChecked(). With toggled, a refresh by
    // ShowRecords() could bring up the question about removing the race.
    connect(LTSendCheckBox, &QCheckBox::clicked, this, [this] { Guarded([this] { LTSendCheckBoxClick(); }); });
    // The activated signal likewise comes from a choice by the user, not from setCurrentIndex() in
    // ShowRecords().
    connect(LogoCombo, &QComboBox::activated, this, [this] { LogoComboExit(); });
    connect(LTResendData, &QPushButton::clicked, this, [this] { Guarded([this] { LTResendDataClick(); }); });
    connect(LTSendMessageButton, &QPushButton::clicked, this, [this] { ShowMessageWindow(false); });
    connect(LTAttachedReportsButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { LTAttachedReportsButtonClick(); }); });
}

// The timers are child objects, which Qt deletes after the members of this class are gone.
// Stopping them first keeps a tick from reaching a destroyed link.
LiveResultsPage::~LiveResultsPage() {
    LTTimer->stop();
    LTTimer2->stop();
}

// Both windows are borrowed, not owned. Either may be null, and the code that opens them checks
// for that.
void LiveResultsPage::SetWindows(TRTMessageForm* message, TRTManageAttachmentsForm* attachments) {
    messageForm_ = message;
    attachmentsForm_ = attachments;
}

// The modal form blocks until the window is closed. Otherwise the call returns at once, and a
// window already open behind others is brought to the front.
void LiveResultsPage::ShowMessageWindow(bool modal) {
    if (!messageForm_) return;
    if (modal) {
        messageForm_->exec();
        return;
    }
    messageForm_->show();
    messageForm_->raise();
    messageForm_->activateWindow();
}

bool LiveResultsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LogoCombo) {
        // A logo is picked from the list only.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Other keys are swallowed, so typing or the arrows cannot change the logo. Tab and
            // Backtab still leave the box, and Escape still reaches whatever handles it.
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape) return true;
        }
        // Leaving the box also stores its current text. The event is then passed on, because the
        // combo box needs it for its own focus handling.
        if (event->type() == QEvent::FocusOut) LogoComboExit();
        return QWidget::eventFilter(watched, event);
    }
    // For the labels, the release of a mouse button counts as the click; other events go on as
    // usual.
    if (event->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
    Guarded([this, watched] {
        if (watched == ResultsSiteLinkLabel || watched == Image1) OpenPage(LTServicePage("/"));
        if (watched == ResultsSiteLinkLabel2) OpenPage(LTServicePage("/logoupload.php"));
        if (watched == LTRaceLinkLabel) OpenPage(LTRacePage(Race.Header.LTID));
        if (watched == LTSecretLabel) LTSecretLabelClick();
        if (watched == GetLogosLabel) GetLogosLabelClick();
    });
    return true;
}

void LiveResultsPage::OpenPage(const std::string& url) {
    QDesktopServices::openUrl(QUrl(Q(url)));
}

void LiveResultsPage::ShowRecords() {
    if (LTSendCheckBox->isChecked() != Race.HeaderPage.LTSend) LTSendCheckBox->setChecked(Race.HeaderPage.LTSend);
    // The settings' logo is shown when it changes elsewhere (the settings file); the list the operator
    // fetched stays as it is meanwhile.
    if (Defaults.TamselLogo == shownLogo_) return;
    shownLogo_ = Defaults.TamselLogo;
    const QString logo = Q(shownLogo_.empty() ? std::string("none") : shownLogo_);
    // A logo missing from the list gives -1 and is added at the end. With just "none" in the list,
    // a stored "club" becomes entry 1 and is selected.
    int at = LogoCombo->findText(logo);
    if (at < 0) {
        LogoCombo->addItem(logo);
        at = LogoCombo->count() - 1;
    }
    LogoCombo->setCurrentIndex(at);
}

// Both values change together, so the next ShowRecords() does not take the operator's own choice
// for a change from elsewhere. Choosing "none" stores that word, not an empty string.
void LiveResultsPage::LogoComboExit() {
    Defaults.TamselLogo = ToCp1252(LogoCombo->currentText());
    shownLogo_ = Defaults.TamselLogo;
}

void LiveResultsPage::LTSecretLabelClick() {
    LTMemo->setVisible(!LTMemo->isVisible());
}

void LiveResultsPage::LTResendDataClick() {
    LiveResultsLink::ResendAll(Race);
    ShowInformation(ResendMessage());
}

void LiveResultsPage::GetLogosLabelClick() {
    // One request runs at a time; further clicks are ignored until its reply clears the flag.
    if (logosBusy_) return;
    logosBusy_ = true;
    PopulatingLogosLabel->show();
    // The reply can arrive after the page has been destroyed. QPointer is null by then, whereas a
    // captured this would dangle.
    QPointer<LiveResultsPage> self(this);
    Http().Get(LTLogoListUrl(), LiveResultsSite.TimeoutMs, [self](const HttpReply& reply) {
        if (!self) return;
        // The flag and the waiting text are cleared before the result is looked at, so the
        // operator can try again after a failure.
        self->logosBusy_ = false;
        self->PopulatingLogosLabel->hide();
        if (!reply.Ok) {
            ShowError(ConnectErrorMessage);
            return;
        }
        const std::vector<std::string> names = SplitLogoList(reply.Body);
        // The list is emptied only after a good reply; a failed request leaves the earlier entries
        // in place.
        self->LogoCombo->clear();
        for (const std::string& name : names)
            self->LogoCombo->addItem(Q(name));
        const std::string count = LogoCountText(static_cast<int>(names.size()));
        self->numLogosLabel->setText(Q(count));
        self->numLogosLabel->setVisible(!count.empty());
    });
}

void LiveResultsPage::LTAttachedReportsButtonClick() {
    // The flag is tested first, so a click during a running request does not bring up the question
    // again. Cancel leaves the flag clear.
    if (reportsBusy_ || !ConfirmOKCancel(AttachedReportsQuestion())) return;
    reportsBusy_ = true;
    // The generation is noted now and compared in the reply. A request sent at generation 7 and
    // answered at 8 is dropped.
    const uint64_t race = RaceGeneration;
    QPointer<LiveResultsPage> self(this);
    Http().Get(LTAttachedReportsUrl(Race.Header.LTID), LiveResultsSite.TimeoutMs, [self, race](const HttpReply& reply) {
        if (!self) return;
        // Cleared ahead of the early returns below, so none of them leaves the button without
        // effect.
        self->reportsBusy_ = false;
        // A failed request is not reported; a list of a race no longer in memory is not shown.
        if (!reply.Ok || race != RaceGeneration) return;
        if (!HoldsReportMark(reply.Body)) {
            ShowInformation(NoAttachedReportsMessage);
            return;
        }
        if (!self->attachmentsForm_) return;
        // The window needs its list before it opens, and exec() does not return until it is
        // closed.
        self->attachmentsForm_->ReportList = reply.Body;
        self->attachmentsForm_->exec();
    });
}

void LiveResultsPage::LTSendCheckBoxClick() {
    // The choice is stored first. The question that follows concerns just one case: the box was
    // cleared for a race that has an LTID, with no removal under way. An unregistered race, with
    // LTID 0, simply stops being sent.
    Race.HeaderPage.LTSend = LTSendCheckBox->isChecked();
    if (Race.Header.LTID == 0 || Race.HeaderPage.LTSend || removing_) return;
    if (Prompt().Message(MsgKind::Warning, RemoveRaceQuestion(), MsgButtons::OKCancel) != MsgAnswer::OK) {
        // Cancel puts both the record and the box back. Setting the box from code emits no clicked
        // signal, so this method is not entered again.
        Race.HeaderPage.LTSend = true;
        LTSendCheckBox->setChecked(true);
        return;
    }
    removing_ = true;
    const uint64_t race = RaceGeneration;
    // The LTID is kept besides the generation, because the same race could have a different
    // registration by the time the reply comes.
    const int32_t id = Race.Header.LTID;
    QPointer<LiveResultsPage> self(this);
    Http().Get(LTDeleteRaceUrl(id), LiveResultsSite.TimeoutMs, [self, race, id](const HttpReply& reply) {
        if (!self) return;
        self->removing_ = false;
        // Nothing changes on a failure, nor for a race that is no longer the one in memory.
        if (!reply.Ok || race != RaceGeneration || Race.Header.LTID != id) return;
        switch (RaceRemovalReply(reply.Body)) {
        case RaceRemoval::Refused:
            // After a refusal the registration stays as it was, and LTSend is not set back to
            // true.
            ShowWarning(reply.Body);
            return;
        case RaceRemoval::NotRemoved:
            ShowWarning(RaceNotRemovedMessage);
            return;
        case RaceRemoval::Removed:
            break;
        }
        // The link drops its outstanding request before the race's live results data are cleared.
        // Saving comes last, so that the file holds the cleared state too.
        self->link_->ForgetRequestInFlight();
        ForgetLiveResults(Race);
        SaveRace(Race, DataPath);
        ShowInformation(RaceRemovedMessage());
    });
}

// ---- LiveResultsWindow ----

bool LiveResultsPage::LTSendChecked() {
    // The record is asked and not the check box, which may lag behind it until the next tick.
    return Race.HeaderPage.LTSend;
}

bool LiveResultsPage::RaceNotToBeSent() {
    // Status 1 alone holds the race back; every other code lets it go.
    return Race.HeaderPage.Status == 1;
}

LTHeaderSource LiveResultsPage::HeaderSource() {
    return LTHeaderSourceOf(Race);
}

LTOnCourseLists LiveResultsPage::OnCourseLists() {
    // The source is optional; without one the link gets empty lists.
    return OnCourseSource ? OnCourseSource() : LTOnCourseLists{};
}

void LiveResultsPage::ShowRegistration(int32_t LTID) {
    if (LTID == shownLTID_) return;
    const bool registered = LTID != 0;
    // The signal is meant for a change between registered and not, or for the first call, when
    // shownLTID_ is still negative. Going from -1 to 0 emits false and from 0 to 512 emits true,
    // while 512 to 600 updates the link and the note without a signal. This must be worked out
    // before shownLTID_ is overwritten.
    const bool changed = shownLTID_ < 0 || (shownLTID_ != 0) != registered;
    shownLTID_ = LTID;
    LTRaceLinkLabel->setVisible(registered);
    LTRaceLinkLabel->setToolTip(registered ? Q(LTRacePage(LTID)) : QString());
    LTRaceLinkLabel2->setText(Q(RaceRegisteredNote(LTID)));
    for (QPushButton* b : {LTSendMessageButton, LTAttachedReportsButton, LTResendData})
        b->setEnabled(registered);
    if (changed) emit RegistrationChanged(registered);
}

void LiveResultsPage::ShowCallsLeft(int Pending) {
    LTReportProgressLabel->setText(QStringLiteral("Number of calls left to be made to send report : ") +
                                   QString::number(Pending));
}

void LiveResultsPage::ShowServiceState(const std::string& Text) {
    LTServiceStateLabel->setText(Q(Text));
    // An empty text hides the label, so it takes no room in the layout.
    LTServiceStateLabel->setVisible(!Text.empty());
}

bool LiveResultsPage::LogVisible() {
    // Qt counts a widget as visible only if its parents are too, so this is false while the page
    // is hidden, even with the log switched on.
    return LTMemo->isVisible();
}

void LiveResultsPage::AddLogLine(const std::string& Line) {
    LTMemo->appendPlainText(Q(Line));
}

// ---- LiveResultsSender ----

void LiveResultsPage::ClearLiveResultsBusyFlags() {
    // This resets the link's flags. The page's own logosBusy_, reportsBusy_ and removing_ are left
    // alone, as their replies clear them.
    link_->LTSending = false;
    link_->LTQueueSending = false;
}

void LiveResultsPage::ResetLiveResultsChangeCheck() {
    // The check for changes begins again at competitor 1.
    link_->LTNextCompToCheck = 1;
}

void LiveResultsPage::StartLiveResultsTimers() {
    // Called directly so that the controls are right at once, without waiting for the first tick.
    ShowRecords();
    LTTimer->start();
    LTTimer2->start();
}

void LiveResultsPage::StopLiveResultsTimers() {
    LTTimer->stop();
    LTTimer2->stop();
    // The link is told last, when both timers have stopped and no further tick will call it.
    link_->TimersStopped();
}
