/*
 * Supplies the print dialog and default printer check behind a replaceable interface, with a
 * fallback that reports the missing part and returns false.
 */
#include "gui/exchange/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

class NoPrinterChoice : public PrinterChoice {
public:
    bool RunPrintDialog(QPrintDialog&) override {
        ReportMissingSeam("printer choice", "print dialog");
        return false;
    }
    bool DefaultPrinter(QPrinter&) override {
        ReportMissingSeam("printer choice", "default printer");
        return false;
    }
};

} // namespace

template <> PrinterChoice& NullSeam<PrinterChoice>() {
    static NoPrinterChoice none;
    return none;
}

// Built on the first call and shared by reference, so settings made by one caller remain for the
// next.
QPrinter& ProgramPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool ModalPrinterChoice::RunPrintDialog(QPrintDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

bool ModalPrinterChoice::DefaultPrinter(QPrinter& printer) {
    return printer.isValid();
}
