#pragma once
// The program entry: the single-instance check, the application's title and the windows that live as long
// as the program, in the order they are created.

#include "core/exchange/ColumnMappedImport.h"
#include "core/files/RaceFile.h"
#include "core/seams/Installed.h"

#include <QString>
#include <memory>

class ProgramWindows;
class CurlFtpClient;
class DetachedProgramStarter;
class LibZipArchive;
class RemoteStationListener;
class SerialByteLink;
class TRemoteRegistrationForm;
class QtHttpClient;
class TcpTimerClient;
class TConnectToVelmoraForm;
class TFilesSentForm;
class SingleInstanceLock;
class TEditCompForm;
class TRTManageAttachmentsForm;
class TRTMessageForm;
class TConnectionProgressForm;
class THighSchoolExplanationForm;
class TMainForm;
class TSingleCourseForm;
class TROCSingleCourseForm;
class TDualCourseForm;
class TSkiAreaForm;
class TSoftwareChangesForm;
class TTimingLogForm;
class TLogSerialOutputForm;
class TTimingPopUpForm;
class TTimingTestForm;
class TUSBTimyForm;
class TSummitSRT1000Form;
class TSRT1000OptionsForm;
struct TimerLibraries;
class TViewVLMPointsForm;

struct ProgramOptions {
    // The single-instance lock; empty for the user's session lock.
    QString LockPath;
};

class VelmoraProgram {
public:
    explicit VelmoraProgram(ProgramOptions options = {});
    ~VelmoraProgram();
    VelmoraProgram(const VelmoraProgram&) = delete;
    VelmoraProgram& operator=(const VelmoraProgram&) = delete;

    // False, after the message, when another instance runs: nothing else has started then. Otherwise the
    // windows exist and the main window is shown (which runs the start-up).
    bool Start();
    TMainForm* MainForm() const { return mainForm_.get(); }
    TSkiAreaForm* SkiAreaForm() const { return skiAreaForm_.get(); }
    TConnectionProgressForm* ProgressForm() const { return progressForm_.get(); }
    TTimingLogForm* TimingLogForm() const { return timingLogForm_.get(); }
    TLogSerialOutputForm* LogSerialOutputForm() const { return logSerialOutputForm_.get(); }
    TSingleCourseForm* SingleCourseForm() const { return singleCourseForm_.get(); }
    TROCSingleCourseForm* ROCSingleCourseForm() const { return rocSingleCourseForm_.get(); }
    TDualCourseForm* DualCourseForm() const { return dualCourseForm_.get(); }
    TTimingPopUpForm* TimingPopUpForm() const { return timingPopUpForm_.get(); }
    TTimingTestForm* TimingTestForm() const { return timingTestForm_.get(); }
    TUSBTimyForm* USBTimyForm() const { return usbTimyForm_.get(); }
    TimerLibraries& Libraries() const { return *libraries_; }
    TEditCompForm* EditCompForm() const { return editCompForm_.get(); }
    SerialByteLink& TimerSerialLink() const { return *timerSerial_; }
    TConnectToVelmoraForm* ConnectToVelmoraForm() const { return connectForm_.get(); }
    TFilesSentForm* FilesSentForm() const { return filesSentForm_.get(); }
    TRemoteRegistrationForm* RemoteRegistrationForm() const { return remoteForm_.get(); }
    TRTMessageForm* RTMessageForm() const { return rtMessageForm_.get(); }
    TRTManageAttachmentsForm* RTManageAttachmentsForm() const { return rtAttachmentsForm_.get(); }

private:
    struct Installs;
    void CreateWindows();
    void CreateRemoteStations();
    // The device layer's scoreboards, the engine the timing screens call, read the race and the screen.
    void ConnectScoreboards();
    // The live-results tab's windows, and the timing screens it reads and enables.
    void ConnectLiveResults();
    // The results server's clients and windows.
    void ConnectExchangeWindows();

    ProgramOptions options_;
    DataFolderRaceFiles raceFiles_;
    ScopedInstall<RaceFileCatalog> raceFilesInstall_;
    ImportFolderStep importFolder_;
    ScopedInstall<MappedImport> importFolderInstall_;
    std::unique_ptr<SingleInstanceLock> lock_;
    // The timer's and the scoreboard's serial links and the network timer's client, which the set-up
    // window's port handling opens and closes.
    std::unique_ptr<SerialByteLink> timerSerial_;
    std::unique_ptr<SerialByteLink> sbSerial_;
    std::unique_ptr<TcpTimerClient> lan_;
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TSkiAreaForm> skiAreaForm_;
    std::unique_ptr<TConnectionProgressForm> progressForm_;
    std::unique_ptr<TSoftwareChangesForm> softwareChanges_;
    std::unique_ptr<TTimingLogForm> timingLogForm_;
    // The port the timing log is copied out of, which its window opens and closes.
    std::unique_ptr<SerialByteLink> logSerial_;
    std::unique_ptr<TLogSerialOutputForm> logSerialOutputForm_;
    std::unique_ptr<TSingleCourseForm> singleCourseForm_;
    std::unique_ptr<TROCSingleCourseForm> rocSingleCourseForm_;
    std::unique_ptr<TTimingPopUpForm> timingPopUpForm_;
    std::unique_ptr<TDualCourseForm> dualCourseForm_;
    std::unique_ptr<TimerLibraries> libraries_;
    std::unique_ptr<TTimingTestForm> timingTestForm_;
    std::unique_ptr<TSummitSRT1000Form> summitSRT1000Form_;
    std::unique_ptr<TSRT1000OptionsForm> srt1000OptionsForm_;
    std::unique_ptr<TUSBTimyForm> usbTimyForm_;
    std::unique_ptr<TEditCompForm> editCompForm_;
    std::unique_ptr<QtHttpClient> http_;
    std::unique_ptr<CurlFtpClient> ftp_;
    std::unique_ptr<LibZipArchive> zip_;
    std::unique_ptr<DetachedProgramStarter> starter_;
    std::unique_ptr<TConnectToVelmoraForm> connectForm_;
    std::unique_ptr<TFilesSentForm> filesSentForm_;
    std::unique_ptr<THighSchoolExplanationForm> highSchoolExplanationForm_;
    std::unique_ptr<TViewVLMPointsForm> viewVLMPointsForm_;
    // The remote stations' links outlive the window that works them.
    std::unique_ptr<SerialByteLink> remoteSerial1_;
    std::unique_ptr<SerialByteLink> remoteSerial2_;
    std::unique_ptr<RemoteStationListener> remoteListener_;
    std::unique_ptr<TRemoteRegistrationForm> remoteForm_;
    std::unique_ptr<TRTMessageForm> rtMessageForm_;
    std::unique_ptr<TRTManageAttachmentsForm> rtAttachmentsForm_;
    std::unique_ptr<ProgramWindows> seams_;
    // The windows' seams, installed once the windows exist and put back before any window goes.
    std::unique_ptr<Installs> installs_;
};

// The whole program: QApplication, message-box prompter, VelmoraProgram and the message loop.
int RunVelmora(int argc, char** argv);
