#pragma once
// The print preview: shows the report buffer and prints or saves it. One window for the life of the
// program; every report entry point fills the buffer and the report menu shows this window modally.

#include "core/exchange/ReportBuffer.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

class TPrintForm : public QDialog {
    Q_OBJECT

public:
    explicit TPrintForm(QWidget* parent = nullptr);

    QPlainTextEdit* PrintPreviewEdit;
    QLabel* PleaseWaitPanel;
    QPushButton* PrintButton;
    QPushButton* BitBtn2;
    QPushButton* SaveToFileButton;
    QPushButton* AttachToLTButton;
    QPushButton* AttachToLTHelpButton;

    void FormShow();
    void PrintButtonClick();
    void SaveToFileButtonClick();
    // Queues the report shown for the race's page at the live-results service.
    void AttachToLTButtonClick();
    void AttachToLTHelpButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool RunPrintDialog(QPrinter& printer, int pageCount);
};

// The one print preview of the program.
TPrintForm& PrintForm();
