#pragma once
// The reports attached to the race at the live-results service: lists them, shows one in the print preview
// or deletes it at the service. Shown modally from the live-results tab once the list has come.

#include <QDialog>

#include <string>

class QPushButton;
class QTableWidget;

class TRTManageAttachmentsForm : public QDialog {
    Q_OBJECT
public:
    explicit TRTManageAttachmentsForm(QWidget* parent = nullptr);

    // The service's reply listing the reports, set before the window is shown.
    std::string ReportList;

    QTableWidget* ReportsGrid;
    QPushButton* PrintButton;
    QPushButton* DeleteButton;

    void FormShow();
    void PrintButtonClick();
    void DeleteButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The selected row's report id (0 for none) and name.
    int32_t SelectedID(std::string& name) const;
    bool busy_ = false; // a request of this window is out
};
