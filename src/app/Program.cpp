/*
 * Starts the application and takes it down in a fixed order. RunVelmora installs the message-box
 * prompter before Start, which may need it to report that the lock is already held. The main
 * window is built only once the lock is taken, and the event loop runs only if Start succeeded.
 */
#include "app/Program.h"

#include "app/MainForm.h"
#include "app/MessageBoxPrompter.h"
#include "data/Prompter.h"
#include "platform/SingleInstance.h"

#include <QApplication>

VelmoraProgram::VelmoraProgram(ProgramOptions options) : options_(std::move(options)) {}

VelmoraProgram::~VelmoraProgram() = default;

bool VelmoraProgram::Start() {
    lock_ = std::make_unique<SingleInstanceLock>(options_.LockPath.isEmpty() ? SingleInstanceLock::DefaultPath()
                                                                             : options_.LockPath);
    if (!lock_->TryLock()) {
        ShowError(AlreadyRunningMessage);
        lock_.reset();
        return false;
    }
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
    mainForm_ = std::make_unique<TMainForm>();
    mainForm_->show();
    return true;
}

int RunVelmora(int argc, char** argv) {
    QApplication app(argc, argv);
    MessageBoxPrompter prompter;
    SetPrompter(&prompter);
    int code = 0;
    {
        VelmoraProgram program;
        if (program.Start()) {
            prompter.SetParent(program.MainForm());
            code = QApplication::exec();
        }
        // The prompter outlives the main window, so it must let go of that parent before the block
        // ends and destroys it.
        prompter.SetParent(nullptr);
    }
    SetPrompter(nullptr);
    return code;
}
