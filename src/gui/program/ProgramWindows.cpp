#include "gui/program/ProgramWindows.h"

#include "gui/program/AboutBox.h"
#include "gui/program/ConnectionProgressForm.h"
#include "gui/program/MainForm.h"
#include "gui/program/SkiAreaForm.h"
#include "gui/program/WelcomeForm.h"
#include "platform/Cp1252.h"

#include <QApplication>

FirstRunWindows::WelcomeAnswer ProgramWindows::RunWelcome() {
    // The first-run windows ask the operator: a splash that says "Please Wait" behind them would look stuck.
    main_->CloseSplash();
    TWelcomeForm welcome(main_);
    return welcome.exec() == QDialog::Accepted ? WelcomeAnswer::Next : WelcomeAnswer::Exit;
}

void ProgramWindows::RunSkiAreaDialog() {
    main_->CloseSplash();
    skiArea_->exec();
}

bool ProgramWindows::ProgressShowing() {
    return progress_->isVisible();
}

void ProgramWindows::AddProgressLine(const std::string& text) {
    progress_->AddLine(FromCp1252(text));
}

void ProgramWindows::ReplaceLastProgressLine(const std::string& text) {
    progress_->ReplaceLastLine(FromCp1252(text));
}

void ProgramWindows::ShowSplashText(const std::string& text) {
    if (TAboutBox* splash = main_->Splash()) splash->SetComments(FromCp1252(text));
}

void ProgramWindows::ProcessMessages() {
    QApplication::processEvents();
}
