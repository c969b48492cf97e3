#pragma once
// The print dialogs and the default printer of a test. Each answer sets up the printer (a PDF file, say) and
// says whether to print; without an answer the dialog is cancelled and there is no default printer.

#include "gui/exchange/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>

#include <functional>

class ScriptedPrinterChoice : public PrinterChoice {
public:
    bool RunPrintDialog(QPrintDialog& dialog) override {
        OfferedPages = dialog.maxPage();
        return Dialog && Dialog(*dialog.printer());
    }
    bool DefaultPrinter(QPrinter& printer) override {
        ++DefaultPrinters;
        return Default && Default(printer);
    }

    std::function<bool(QPrinter&)> Dialog;
    std::function<bool(QPrinter&)> Default;
    int OfferedPages = 0;
    int DefaultPrinters = 0;
};

// Installs a scripted choice for the life of a scope and puts the previous one back.
class ScopedPrinterChoice {
public:
    ScopedPrinterChoice() : install_(choice_) {}
    ScriptedPrinterChoice* operator->() { return &choice_; }

private:
    ScriptedPrinterChoice choice_;
    ScopedInstall<PrinterChoice> install_;
};
