#pragma once
// The timing-log window: one page of the log at a time with page buttons, the find of a bib's lines and the
// printing of pages. One window for the life of the program, always on top and shown without blocking the
// main window; it shows the log model and prints the pages that fill while the automatic print is ticked.

#include "core/timing/TimingLog.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

class TTimingLogForm : public QDialog, public TimingLogView {
    Q_OBJECT

public:
    explicit TTimingLogForm(QWidget* parent = nullptr);
    ~TTimingLogForm() override;

    QPlainTextEdit* Memo;
    QLabel* PageLabel;
    QPushButton* PreviousPageButton;
    QPushButton* NextPageButton;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* FindButton;
    QLabel* PleaseWaitPanel;

    void UpdatePageLabel();
    void PreviousPageButtonClick();
    void NextPageButtonClick();
    void BitBtn2Click();
    void FindButtonClick();

    // TimingLogView: while hidden the window does not follow each line; it catches up when shown.
    void LogChanged() override;

    // Prints each page of the log as it fills, when the race asks for it; the program installs it.
    TimingLogPrinter& AutoPrinter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class AutoPrint;

    void ShowPage();
    bool RunPrintDialog(QPrinter& printer, int numberPages);
    std::string PrintedAt() const;
    // The main window's caption (the window's parent), named on every printed page.
    std::string Caption() const;

    std::unique_ptr<AutoPrint> autoPrint_;
};
