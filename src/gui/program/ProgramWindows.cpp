/*
 * Requests that arrive through the seams become actions on the windows held in windows_, and no
 * other state is kept between calls. Most windows run modally with exec, so the caller waits until
 * the operator closes them; the timing log is merely shown and raised, and the course screens are
 * handed to their own ShowFromMenu. Text comes in as Cp1252 and is converted to QString before a
 * window gets it. ConnectToVelmora and ShowFilesSent save the race before they open anything.
 */
#include "gui/program/ProgramWindows.h"

#include "core/files/RaceFile.h"
#include "core/files/SetDataPath.h"
#include "core/timing/DeviceLayer.h"
#include "gui/exchange/ConnectToVelmoraForm.h"
#include "gui/exchange/FilesSentForm.h"
#include "gui/exchange/RemoteRegistrationForm.h"
#include "gui/program/AboutBox.h"
#include "gui/program/ConnectionProgressForm.h"
#include "gui/program/EditorCommands.h"
#include "gui/program/HighSchoolExplanationForm.h"
#include "gui/program/MainForm.h"
#include "gui/program/SkiAreaForm.h"
#include "gui/program/SoftwareChangesForm.h"
#include "gui/program/ViewVLMPointsForm.h"
#include "gui/program/WelcomeForm.h"
#include "gui/timing/DualCourseForm.h"
#include "gui/timing/LogSerialOutputForm.h"
#include "gui/timing/RaceOfChampionsForm.h"
#include "gui/timing/SRT1000OptionsForm.h"
#include "gui/timing/SingleCourseForm.h"
#include "gui/timing/SummitSRT1000Form.h"
#include "gui/timing/TimingLogForm.h"
#include "gui/timing/TimingTestForm.h"
#include "gui/timing/USBTimyForm.h"
#include "platform/Cp1252.h"

#include <QApplication>

FirstRunWindows::WelcomeAnswer ProgramWindows::RunWelcome() {
    // The first-run windows ask the operator: a splash that says "Please Wait" behind them would look stuck.
    windows_.Main->CloseSplash();
    // The window lives for this one question. Any way of closing it other than accepting, Escape
    // included, counts as Exit.
    TWelcomeForm welcome(windows_.Main);
    return welcome.exec() == QDialog::Accepted ? WelcomeAnswer::Next : WelcomeAnswer::Exit;
}

void ProgramWindows::RunSkiAreaDialog() {
    windows_.Main->CloseSplash();
    windows_.SkiArea->exec();
}

bool ProgramWindows::ProgressShowing() {
    return windows_.Progress->isVisible();
}

void ProgramWindows::AddProgressLine(const std::string& text) {
    windows_.Progress->AddLine(FromCp1252(text));
}

void ProgramWindows::ReplaceLastProgressLine(const std::string& text) {
    windows_.Progress->ReplaceLastLine(FromCp1252(text));
}

void ProgramWindows::ShowSplashText(const std::string& text) {
    // Without a splash there is nowhere to put the text, and it is dropped.
    if (TAboutBox* splash = windows_.Main->Splash()) splash->SetComments(FromCp1252(text));
}

void ProgramWindows::ProcessMessages() {
    // Runs the waiting paint, timer and input events in the middle of a long operation, so other
    // handlers can run before this returns.
    QApplication::processEvents();
}

void ProgramWindows::ShowSkiArea() {
    windows_.SkiArea->exec();
}

void ProgramWindows::ShowSoftwareChanges() {
    windows_.SoftwareChanges->exec();
}

void ProgramWindows::ShowTimingLog() {
    windows_.TimingLog->show();
    windows_.TimingLog->raise();
}

void ProgramWindows::ShowLogSerialOutput() {
    windows_.LogSerialOutput->exec();
}

void ProgramWindows::ShowTimingSetup() {
    windows_.TimingTest->exec();
    // Reached once the modal set-up window has closed, whether it was accepted or not.
    TimingSetupClosed();
}

void ProgramWindows::ShowVLMPoints() {
    windows_.VLMPoints->exec();
}

void ProgramWindows::ConnectToVelmora() {
    // Saved before the test below, so the race is written on both paths, also when an exchange is
    // already running.
    SaveRace(Race, DataPath);
    // A running exchange gets its progress window brought to the front instead of a second modal
    // window over it.
    if (windows_.ConnectToVelmora->ExchangeRunning()) {
        windows_.Progress->show();
        windows_.Progress->raise();
        return;
    }
    windows_.ConnectToVelmora->exec();
}

void ProgramWindows::ShowFilesSent() {
    SaveRace(Race, DataPath);
    windows_.FilesSent->exec();
}

void ProgramWindows::ShowHighSchoolRules() {
    windows_.HighSchoolRules->exec();
}

bool ProgramWindows::EditPacesetters() {
    Pacesetters1Click(windows_.Main);
    // True whatever the operator did in the editor; the result does not tell whether a pacesetter
    // changed.
    return true;
}

void ProgramWindows::ShowUSBTimy() {
    windows_.USBTimy->exec();
}

void ProgramWindows::ShowSummitSRT1000() {
    windows_.SummitSRT1000->exec();
}

void ProgramWindows::ShowSRT1000Options() {
    windows_.SRT1000Options->exec();
}

void ProgramWindows::EditCompetitorOfGrid(int Index) {
    windows_.Main->EditCompetitorOfGrid(Index);
}

void ProgramWindows::ShowPTBOptions() {
    windows_.TimingTest->PTBOptionsDialog();
}

void ProgramWindows::PortsChanged() {
    // The set may hold no set-up window, in which case there is nothing to refresh.
    if (windows_.TimingTest) windows_.TimingTest->Refresh();
}

void ProgramWindows::ShowSingleCourse() {
    windows_.SingleCourse->ShowFromMenu();
}

void ProgramWindows::ShowROCSingleCourse() {
    windows_.ROCSingleCourse->ShowFromMenu();
}

void ProgramWindows::ShowDualCourse() {
    windows_.DualCourse->ShowFromMenu();
}

void ProgramWindows::ShowRemoteRegistration() {
    windows_.RemoteRegistration->exec();
}
