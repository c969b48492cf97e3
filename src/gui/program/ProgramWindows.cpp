#include "gui/program/ProgramWindows.h"

#include "gui/program/AboutBox.h"
#include "gui/program/ConnectionProgressForm.h"
#include "gui/program/MainForm.h"
#include "gui/program/SkiAreaForm.h"
#include "gui/program/SoftwareChangesForm.h"
#include "gui/program/WelcomeForm.h"
#include "gui/timing/TimingLogForm.h"
#include "platform/Cp1252.h"

#include <QApplication>

FirstRunWindows::WelcomeAnswer ProgramWindows::RunWelcome() {
    TWelcomeForm welcome(windows_.Main);
    return welcome.exec() == QDialog::Accepted ? WelcomeAnswer::Next : WelcomeAnswer::Exit;
}

void ProgramWindows::RunSkiAreaDialog() {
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
    if (TAboutBox* splash = windows_.Main->Splash()) splash->SetComments(FromCp1252(text));
}

void ProgramWindows::ProcessMessages() {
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
