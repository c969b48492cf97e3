/*
 * Passes requests for windows on to the Qt forms. The welcome and ski-area dialogs block until
 * they are closed, while progress and splash text is converted from code page 1252 to Qt strings
 * and appears in windows that stay open.
 */
#include "app/ProgramWindows.h"

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "app/SkiAreaForm.h"
#include "data/ConnectionProgressForm.h"
#include "data/WelcomeForm.h"
#include "platform/Cp1252.h"

#include <QApplication>

FirstRunWindows::WelcomeAnswer ProgramWindows::RunWelcome() {
    TWelcomeForm welcome(main_);
    return welcome.exec() == QDialog::Accepted ? WelcomeAnswer::Next : WelcomeAnswer::Exit;
}

void ProgramWindows::RunSkiAreaDialog() {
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
    // Without a splash window the text is simply dropped.
    if (TAboutBox* splash = main_->Splash()) splash->SetComments(FromCp1252(text));
}

void ProgramWindows::ProcessMessages() {
    QApplication::processEvents();
}
