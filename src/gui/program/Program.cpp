/*
 * Builds the program's objects, wires them together and takes them down again. RunVelmora sets up
 * the Qt application and the prompter; Start then takes the single-instance lock, and
 * CreateWindows makes the device links, the long-lived windows and the seams through which other
 * code reaches them. The three Connect steps join windows to one another with callbacks that hold
 * raw pointers, so the windows must exist first and must not be replaced later. The destructor
 * works in dependency order: seams and device pointers are cleared before the objects behind them,
 * and the main window goes last.
 */
#include "gui/program/Program.h"

#include "core/files/TimingDeviceSettings.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/CompEditorSeam.h"
#include "core/seams/ProgramExit.h"
#include "core/seams/Prompter.h"
#include "core/timing/DeviceLayer.h"
#include "core/timing/TimingScreenSeams.h"
#include "gui/exchange/ConnectToVelmoraForm.h"
#include "gui/exchange/FilesSentForm.h"
#include "gui/exchange/LiveResultsPage.h"
#include "gui/exchange/PrintForm.h"
#include "gui/exchange/PrinterChoice.h"
#include "gui/exchange/RTManageAttachmentsForm.h"
#include "gui/exchange/RTMessageForm.h"
#include "gui/exchange/RemoteRegistrationForm.h"
#include "gui/program/CompEditorForm.h"
#include "gui/program/ConnectionProgressForm.h"
#include "gui/program/EditorCommands.h"
#include "gui/program/HighSchoolExplanationForm.h"
#include "gui/program/MainForm.h"
#include "gui/program/MessageBoxPrompter.h"
#include "gui/program/ProgramWindows.h"
#include "gui/program/SkiAreaForm.h"
#include "gui/program/SoftwareChangesForm.h"
#include "gui/program/ViewVLMPointsForm.h"
#include "gui/timing/DualCourseForm.h"
#include "gui/timing/LogSerialOutputForm.h"
#include "gui/timing/RaceOfChampionsForm.h"
#include "gui/timing/SRT1000OptionsForm.h"
#include "gui/timing/SingleCourseForm.h"
#include "gui/timing/SummitSRT1000Form.h"
#include "gui/timing/TimingLogForm.h"
#include "gui/timing/TimingPopUpForm.h"
#include "gui/timing/TimingTestForm.h"
#include "gui/timing/USBTimyForm.h"
#include "platform/Cp1252.h"
#include "platform/CurlFtpClient.h"
#include "platform/DetachedProgramStarter.h"
#include "platform/LibZipArchive.h"
#include "platform/PlatformSeams.h"
#include "platform/QtHttpClient.h"
#include "platform/RemoteStationListener.h"
#include "platform/SerialByteLink.h"
#include "platform/SingleInstance.h"
#include "platform/TcpTimerClient.h"
#include "platform/TimerLibraries.h"

#include <QApplication>
#include <QComboBox>
#include <array>
#include <functional>
#include <map>

// Every seam that a window or the program's own objects implement, each installed for the life of the program.
struct VelmoraProgram::Installs {
    // Dereferences the windows at once, so the ones named here and seams_ must exist before this
    // runs. Several seams can share one object: seams_ serves five of them and the remote
    // registration window three.
    explicit Installs(VelmoraProgram& p)
        : firstRun(*p.seams_), progress(*p.seams_), menus(*p.seams_), pacesetterEditor(*p.seams_),
          timingSetup(*p.seams_), mainWindow(*p.mainForm_), mainWindowPacesetters(*p.mainForm_),
          compEditor(*p.editCompForm_), racerPopUp(*p.singleCourseForm_), racersOnCourse(*p.singleCourseForm_),
          timingLogPrinter(p.timingLogForm_->AutoPrinter()), timingLogView(*p.timingLogForm_),
          logSerialPort(*p.logSerialOutputForm_), logSerialCopy(*p.logSerialOutputForm_),
          deviceSettings(DeviceLayerSettings()), scoreboards(DeviceScoreboards),
          liveResults(*p.mainForm_->LiveResultsTab()), liveResultsMarks(p.mainForm_->LiveResultsTab()->Marks()),
          remotePorts(*p.remoteForm_), remoteLinks(*p.remoteForm_), remoteMessenger(*p.remoteForm_),
          resultsServer(*p.connectForm_), sentStatus(*p.filesSentForm_) {}

    // Members are installed in the order declared here, whatever the order of the initialiser
    // list, and removed in reverse. Keep the two orders alike when adding one.
    ScopedInstall<FirstRunWindows> firstRun;
    ScopedInstall<ProgressDisplay> progress;
    ScopedInstall<MainMenuWindows> menus;
    ScopedInstall<PacesetterEditor> pacesetterEditor;
    ScopedInstall<TimingSetupWindows> timingSetup;
    ScopedInstall<MainWindowSeam> mainWindow;
    ScopedInstall<MainWindowPacesetters> mainWindowPacesetters;
    ScopedInstall<CompEditorSeam> compEditor;
    ScopedInstall<RacerPopUp> racerPopUp;
    // A racer on course on the showing timing screen keeps his times: the screen finishes the run it started.
    ScopedInstall<RacersOnCourse> racersOnCourse;
    ScopedInstall<TimingLogPrinter> timingLogPrinter;
    ScopedInstall<TimingLogView> timingLogView;
    ScopedInstall<TimingLogSerialPort> logSerialPort;
    ScopedInstall<TimingLogSerialCopy> logSerialCopy;
    ScopedInstall<TimingDeviceSettings> deviceSettings;
    ScopedInstall<ScoreboardEngine> scoreboards;
    ScopedInstall<LiveResultsSender> liveResults;
    ScopedInstall<LiveResultsMarks> liveResultsMarks;
    ScopedInstall<RemoteStationPorts> remotePorts;
    ScopedInstall<RemoteLinkState> remoteLinks;
    ScopedInstall<RemoteStationMessenger> remoteMessenger;
    ScopedInstall<ResultsServerExchange> resultsServer;
    ScopedInstall<SentStatusListener> sentStatus;
};

// The race file and import folder seams are in place from construction on, before Start makes any
// window.
VelmoraProgram::VelmoraProgram(ProgramOptions options)
    : options_(std::move(options)), raceFilesInstall_(raceFiles_), importFolderInstall_(importFolder_) {}

// Also runs after a refused Start, when no window was made: the main window is then null and
// resetting an empty pointer does nothing.
VelmoraProgram::~VelmoraProgram() {
    // The timers stop first, so that no tick reaches a seam or a timing screen that is already
    // gone.
    if (mainForm_) mainForm_->LiveResultsTab()->StopLiveResultsTimers();
    // The installs refer to windows destroyed further down, so they are withdrawn while those
    // windows still exist.
    installs_.reset();
    // This callback holds plain pointers to the three timing screens and sits in a global object
    // that outlives them.
    DeviceScoreboards.TopFinishers = nullptr;
    DeviceScoreboards.TimedRace = nullptr;
    // A client is withdrawn only if it is the one made here; one that was installed beforehand
    // stays. If neither exists, both sides are null and installing null changes nothing.
    if (Installed<HttpClient>::Current() == http_.get()) Installed<HttpClient>::Install(nullptr);
    if (Installed<FtpClient>::Current() == ftp_.get()) Installed<FtpClient>::Install(nullptr);
    if (Installed<ZipArchive>::Current() == zip_.get()) Installed<ZipArchive>::Install(nullptr);
    if (Installed<ProgramStarter>::Current() == starter_.get()) Installed<ProgramStarter>::Install(nullptr);
    filesSentForm_.reset();
    // The connection window was given the progress window's pointer, so it goes before
    // progressForm_.
    connectForm_.reset();
    ftp_.reset();
    zip_.reset();
    starter_.reset();
    seams_.reset();
    // The remote registration window works on the two serial links and the listener, so it goes
    // before them.
    remoteForm_.reset();
    remoteListener_.reset();
    remoteSerial1_.reset();
    remoteSerial2_.reset();
    rtMessageForm_.reset();
    rtAttachmentsForm_.reset();
    editCompForm_.reset();
    http_.reset();
    skiAreaForm_.reset();
    progressForm_.reset();
    softwareChanges_.reset();
    // The three timing screens hold a pointer to the shared pop-up, which is why timingPopUpForm_
    // follows them.
    rocSingleCourseForm_.reset();
    singleCourseForm_.reset();
    dualCourseForm_.reset();
    timingPopUpForm_.reset();
    timingLogForm_.reset();
    // The window holds a reference to logSerial_, so the link is destroyed after it.
    logSerialOutputForm_.reset();
    logSerial_.reset();
    // These three windows are children of the timing test window. Were the parent destroyed first,
    // Qt would delete them and their owning pointers would delete them again.
    usbTimyForm_.reset();
    srt1000OptionsForm_.reset();
    summitSRT1000Form_.reset();
    timingTestForm_.reset();
    // The ports are closed while their links are still attached. The link objects themselves live
    // until the members are destroyed after this body.
    CloseTimerPorts();
    DevicePorts.AttachLinks(nullptr, nullptr, nullptr);
    DevicePorts.CheckScoreboard = nullptr;
    // The device layer's pointers lead into libraries_, so they are cleared, and the USB device
    // released, before the libraries go.
    DeviceLayer.PTB = nullptr;
    DeviceLayer.KeyPads = nullptr;
    DevicePorts.Usb = nullptr;
    USBTimy.Release();
    libraries_.reset();
    highSchoolExplanationForm_.reset();
    viewVLMPointsForm_.reset();
    // The main window is the Qt parent of most windows above and would delete any still alive, so
    // it must outlast them.
    mainForm_.reset();
}

// Returns true once the main window shows. It returns false, after an error message, when the lock
// cannot be taken, and then no window has been made.
bool VelmoraProgram::Start() {
    lock_ = std::make_unique<SingleInstanceLock>(options_.LockPath.isEmpty() ? SingleInstanceLock::DefaultPath()
                                                                             : options_.LockPath);
    if (!lock_->TryLock()) {
        ShowError(AlreadyRunningMessage);
        lock_.reset();
        return false;
    }
    // A lock taken over as stale is the sign that an earlier run did not end properly; the finding
    // is recorded before any window is made.
    UncleanEndFound = lock_->TookOverStaleLock();
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
    CreateWindows();
    mainForm_->show();
    return true;
}

// The steps depend on each other: device links and libraries, then windows, then the seams built
// on them, then the callbacks between windows.
void VelmoraProgram::CreateWindows() {
    // Maps a window's name to the code that makes it. The map sorts by name, but the order of
    // creation comes from LongLivedWindows. That order has to put a parent before its children:
    // the main window before those that take it, the timing test window before its three, and the
    // progress window before the connection window. A wrong order would pass a null parent.
    const std::map<std::string, std::function<void()>> create = {
        {"MainForm", [this] { mainForm_ = std::make_unique<TMainForm>(); }},
        {"TimingLogForm", [this] { timingLogForm_ = std::make_unique<TTimingLogForm>(mainForm_.get()); }},
        {"LogSerialOutputForm",
         [this] {
             // The link is made first because the window takes a reference to it.
             logSerial_ = std::make_unique<SerialByteLink>();
             logSerialOutputForm_ = std::make_unique<TLogSerialOutputForm>(*logSerial_, mainForm_.get());
         }},
        {"SingleCourseForm", [this] { singleCourseForm_ = std::make_unique<TSingleCourseForm>(mainForm_.get()); }},
        {"ROCSingleCourseForm",
         [this] { rocSingleCourseForm_ = std::make_unique<TROCSingleCourseForm>(mainForm_.get()); }},
        {"TimingPopUpForm", [this] { timingPopUpForm_ = std::make_unique<TTimingPopUpForm>(mainForm_.get()); }},
        {"DualCourseForm", [this] { dualCourseForm_ = std::make_unique<TDualCourseForm>(mainForm_.get()); }},
        {"MoveForm", [this] { mainForm_->CreateMoveForm(); }},
        {"SkiAreaForm", [this] { skiAreaForm_ = std::make_unique<TSkiAreaForm>(mainForm_.get()); }},
        {"ConnectionProgressForm",
         [this] { progressForm_ = std::make_unique<TConnectionProgressForm>(mainForm_.get()); }},
        {"EditCompForm", [this] { editCompForm_ = std::make_unique<TEditCompForm>(mainForm_.get()); }},
        {"RemoteRegistrationForm", [this] { CreateRemoteStations(); }},
        // The chip dialog belongs to the editor and is made with it.
        {"ChipIDsForm", [] {}},
        {"PrintForm", [] { PrintForm(); }},
        {"SoftwareChangesForm", [this] { softwareChanges_ = std::make_unique<TSoftwareChangesForm>(mainForm_.get()); }},
        {"TimingTestForm", [this] { timingTestForm_ = std::make_unique<TTimingTestForm>(mainForm_.get()); }},
        {"SummitSRT1000Form",
         [this] { summitSRT1000Form_ = std::make_unique<TSummitSRT1000Form>(timingTestForm_.get()); }},
        {"SRT1000OptionsForm",
         [this] { srt1000OptionsForm_ = std::make_unique<TSRT1000OptionsForm>(timingTestForm_.get()); }},
        {"USBTimyForm",
         [this] { usbTimyForm_ = std::make_unique<TUSBTimyForm>(&libraries_->Usb, timingTestForm_.get()); }},
        {"HighSchoolRulesForm",
         [this] { highSchoolExplanationForm_ = std::make_unique<THighSchoolExplanationForm>(mainForm_.get()); }},
        {"ViewVLMPointsForm", [this] { viewVLMPointsForm_ = std::make_unique<TViewVLMPointsForm>(mainForm_.get()); }},
        {"ConnectToVelmoraForm",
         [this] { connectForm_ = std::make_unique<TConnectToVelmoraForm>(mainForm_.get(), progressForm_.get()); }},
        {"FilesSentForm", [this] { filesSentForm_ = std::make_unique<TFilesSentForm>(mainForm_.get()); }},
        {"RTManageAttachmentsForm",
         [this] { rtAttachmentsForm_ = std::make_unique<TRTManageAttachmentsForm>(mainForm_.get()); }},
        {"RTMessageForm", [this] { rtMessageForm_ = std::make_unique<TRTMessageForm>(mainForm_.get()); }},
    };
    timerSerial_ = std::make_unique<SerialByteLink>();
    sbSerial_ = std::make_unique<SerialByteLink>();
    lan_ = std::make_unique<TcpTimerClient>();
    DevicePorts.AttachLinks(timerSerial_.get(), sbSerial_.get(), lan_.get());
    // Made ahead of the loop, because the USB window's entry takes the address of a part of
    // libraries_.
    libraries_ = std::make_unique<TimerLibraries>();
    DeviceLayer.PTB = &libraries_->PTB;
    DeviceLayer.KeyPads = &libraries_->KeyPads;
    // A name without an entry is passed over. An entry whose name is not in the list does not run
    // and leaves its pointer null, which Installs and the wiring below would then dereference for
    // the windows they use.
    for (const std::string& window : LongLivedWindows()) {
        auto it = create.find(window);
        if (it != create.end()) it->second();
    }
    // The set copies plain pointers, so it is filled after the loop, when the windows exist. A
    // window made again later would not be seen through it.
    ProgramWindowSet windows;
    windows.Main = mainForm_.get();
    windows.SkiArea = skiAreaForm_.get();
    windows.Progress = progressForm_.get();
    windows.SoftwareChanges = softwareChanges_.get();
    windows.TimingLog = timingLogForm_.get();
    windows.LogSerialOutput = logSerialOutputForm_.get();
    windows.TimingTest = timingTestForm_.get();
    windows.SummitSRT1000 = summitSRT1000Form_.get();
    windows.SRT1000Options = srt1000OptionsForm_.get();
    windows.USBTimy = usbTimyForm_.get();
    windows.HighSchoolRules = highSchoolExplanationForm_.get();
    windows.VLMPoints = viewVLMPointsForm_.get();
    windows.SingleCourse = singleCourseForm_.get();
    windows.ROCSingleCourse = rocSingleCourseForm_.get();
    windows.DualCourse = dualCourseForm_.get();
    windows.ConnectToVelmora = connectForm_.get();
    windows.FilesSent = filesSentForm_.get();
    windows.RemoteRegistration = remoteForm_.get();
    // Comes before the installs, since their constructor dereferences seams_.
    seams_ = std::make_unique<ProgramWindows>(windows);
    installs_ = std::make_unique<Installs>(*this);
    DevicePorts.Usb = &USBTimy;
    // The web look-up's client, unless a test put its own in place.
    if (!Installed<HttpClient>::Current()) {
        // http_ stays empty when a client is already installed, and the destructor then leaves
        // that client alone.
        http_ = std::make_unique<QtHttpClient>();
        Installed<HttpClient>::Install(http_.get());
    }
    // One pop-up window serves all three timing screens.
    singleCourseForm_->SetPopUp(timingPopUpForm_.get());
    rocSingleCourseForm_->SetPopUp(timingPopUpForm_.get());
    dualCourseForm_->SetPopUp(timingPopUpForm_.get());
    // The editor asks the installed screen, which asks the other timing screens too.
    singleCourseForm_->SetOtherScreenOnCourse(
        [roc = rocSingleCourseForm_.get(), dual = dualCourseForm_.get()](const std::string& Bib) {
            return roc->BibOnCourse(Bib) || dual->BibOnCourse(Bib);
        });
    ConnectLiveResults();
    ConnectScoreboards();
    ConnectExchangeWindows();
}

// Gives the live results page its message and attachment windows, its source of racers on course,
// and the link to the message buttons on the single and dual course screens.
void VelmoraProgram::ConnectLiveResults() {
    LiveResultsPage* live = mainForm_->LiveResultsTab();
    live->SetWindows(rtMessageForm_.get(), rtAttachmentsForm_.get());
    // Who is on course comes from the timing screen that shows.
    live->OnCourseSource = [screen = singleCourseForm_.get(), roc = rocSingleCourseForm_.get(),
                            dual = dualCourseForm_.get()] {
        // The lists are pointers to the screens' own grids, not copies, and are looked up afresh
        // at each call. The single course and ROC screens share the Single slot, so ROC wins if
        // both are marked as showing; the dual course fills Left and Right.
        LTOnCourseLists lists;
        if (TimingScreens.SingleCourseShowing && screen) lists.Single = &screen->Model().OnCourseGrid();
        if (TimingScreens.ROCShowing && roc) lists.Single = &roc->Model().OnCourseGrid();
        if (TimingScreens.DualCourseShowing && dual) {
            lists.Left = &dual->Model().Left().OnCourseGrid();
            lists.Right = &dual->Model().Right().OnCourseGrid();
        }
        return lists;
    };
    TSingleCourseForm* single = singleCourseForm_.get();
    // The signals run both ways: a change of registration enables or disables the screen's message
    // button, and a click on that button opens the page's message window.
    QObject::connect(live, &LiveResultsPage::RegistrationChanged, single, &TSingleCourseForm::SetLTMessageEnabled);
    QObject::connect(single, &TSingleCourseForm::LTMessageButtonClick, live, [live] { live->ShowMessageWindow(true); });
    TDualCourseForm* dual = dualCourseForm_.get();
    QObject::connect(live, &LiveResultsPage::RegistrationChanged, dual, &TDualCourseForm::SetLTMessageEnabled);
    QObject::connect(dual, &TDualCourseForm::LTMessageButtonClick, live, [live] { live->ShowMessageWindow(true); });
}

void VelmoraProgram::ConnectScoreboards() {
    // The set-up's 100-ms tick also sends what the scoreboards are due.
    DevicePorts.CheckScoreboard = [] { DeviceScoreboards.CheckScoreboard(); };
    // A pointer to the global race, so the scoreboards see later changes to it without being told.
    DeviceScoreboards.TimedRace = &Race;
    DeviceScoreboards.TopFinishers = [screen = singleCourseForm_.get(), roc = rocSingleCourseForm_.get(),
                                      dual = dualCourseForm_.get()] {
        // Slot 0 is the single course or the left course, slot 1 the right one. With the dual
        // screen showing and bibs 12 and 31 in the first finished rows, the result is "12", "31";
        // with the single screen showing, the second stays empty.
        std::array<std::string, 2> bibs;
        if (TimingScreens.SingleCourseShowing && screen) bibs[0] = screen->Model().FinishedGrid().Bib(1);
        if (TimingScreens.ROCShowing && roc) bibs[0] = roc->Model().FinishedGrid().Bib(1);
        if (TimingScreens.DualCourseShowing && dual) {
            bibs[0] = dual->Model().Left().FinishedGrid().Bib(1);
            bibs[1] = dual->Model().Right().FinishedGrid().Bib(1);
        }
        return bibs;
    };
}

void VelmoraProgram::ConnectExchangeWindows() {
    // The results server's client, archive reader and program starter, unless a test put its own in place.
    if (!Installed<FtpClient>::Current()) {
        ftp_ = std::make_unique<CurlFtpClient>();
        Installed<FtpClient>::Install(ftp_.get());
    }
    if (!Installed<ZipArchive>::Current()) {
        zip_ = std::make_unique<LibZipArchive>();
        Installed<ZipArchive>::Install(zip_.get());
    }
    if (!Installed<ProgramStarter>::Current()) {
        starter_ = std::make_unique<DetachedProgramStarter>();
        Installed<ProgramStarter>::Install(starter_.get());
    }
    // The two exchange windows reach each other through these callbacks. Both are destroyed one
    // after the other, so neither is left to call the other for long.
    TConnectToVelmoraForm* connect = connectForm_.get();
    TFilesSentForm* sent = filesSentForm_.get();
    connect->ProgramFolder = ToFileName(QCoreApplication::applicationDirPath());
    connect->ShowFilesSent = [sent] { sent->exec(); };
    connect->FilesSentShowing = [sent] { return sent->isVisible(); };
    connect->ExitProgram = [main = mainForm_.get()] { ExitCommand(*main); };
    // Goes through the menu seam, looked up at the moment of the call, so it takes the same route
    // as the menu command.
    sent->ConnectToVelmora = [] { Installed<MainMenuWindows>::Get().ConnectToVelmora(); };
    sent->ExchangeShowing = [connect] { return connect->isVisible(); };
}

// The links come first because the window receives plain pointers to them and does not own them.
void VelmoraProgram::CreateRemoteStations() {
    remoteSerial1_ = std::make_unique<SerialByteLink>();
    remoteSerial2_ = std::make_unique<SerialByteLink>();
    remoteListener_ = std::make_unique<RemoteStationListener>();
    remoteForm_ = std::make_unique<TRemoteRegistrationForm>(
        RemoteStationLinks{remoteSerial1_.get(), remoteSerial2_.get(), remoteListener_.get()}, mainForm_.get());
    // The port lists leave out what the timing set-up window shows for the timer and the scoreboard.
    remoteForm_->SetSetupPorts([this] {
        // Finds the list by its object name and reads the port from its visible text at each call,
        // so a changed set-up counts at once. A missing window, a missing list or text that is not
        // a number gives 0: "3" for the timer and an empty scoreboard entry give 3 and 0.
        auto shown = [this](const char* name) {
            auto* list = timingTestForm_ ? timingTestForm_->findChild<QComboBox*>(QLatin1String(name)) : nullptr;
            return list ? list->currentText().toInt() : 0;
        };
        return std::pair<int, int>{shown("TimerPort"), shown("SBPort")};
    });
}

namespace {

class ApplicationExit : public ProgramExit {
public:
    // Ends the event loop instead of the process, so control returns to RunVelmora and the
    // destructors run. It has no effect before the loop has started.
    void EndProgram(int code) override { QCoreApplication::exit(code); }
};

} // namespace

// The application object comes first because widgets cannot exist without it, and the exit,
// printer and prompter seams are in place before the program starts. Returns the event loop's
// code, or 0 when Start refuses.
int RunVelmora(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallPlatformDataSeams();
    ApplicationExit exit;
    ScopedInstall<ProgramExit> exitInstall(exit);
    ModalPrinterChoice printers;
    ScopedInstall<PrinterChoice> printersInstall(printers);
    MessageBoxPrompter prompter;
    Installed<Prompter>::Install(&prompter);
    int code = 0;
    {
        // The inner scope destroys the program while the prompter is still installed and the
        // application object still exists.
        VelmoraProgram program;
        if (program.Start()) {
            // The main window exists only after Start, so messages shown before this have no
            // parent.
            prompter.SetParent(program.MainForm());
            code = QApplication::exec();
        }
        // The main window is destroyed at the end of this scope; a message during the take-down
        // must not use it as parent.
        prompter.SetParent(nullptr);
    }
    Installed<Prompter>::Install(nullptr);
    return code;
}
