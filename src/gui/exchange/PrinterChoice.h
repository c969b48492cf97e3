#pragma once
// Where printing goes: the print dialog that a window has set up for its printer, and the printer of a page
// that prints by itself (the system's default printer, without asking). The program installs the modal one.

#include "core/seams/Installed.h"

class QPrintDialog;
class QPrinter;

class PrinterChoice {
public:
    virtual ~PrinterChoice() = default;
    // False when cancelled; otherwise the dialog's printer is set up to print on.
    virtual bool RunPrintDialog(QPrintDialog& dialog) = 0;
    // False when there is no printer to print on.
    virtual bool DefaultPrinter(QPrinter& printer) = 0;
};
template <> PrinterChoice& NullSeam<PrinterChoice>();

// The standard print dialog, shown modally, and the default printer when there is one.
class ModalPrinterChoice : public PrinterChoice {
public:
    bool RunPrintDialog(QPrintDialog& dialog) override;
    bool DefaultPrinter(QPrinter& printer) override;
};
