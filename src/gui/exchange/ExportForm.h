#pragma once
// "Export Competitors": the fields, result groups, separator and quoting of the export file, with a preview
// of its first lines. Created for one export; a file that cannot be written leaves it open with the message.

#include "core/exchange/ExportFile.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

class TExportForm : public QDialog {
    Q_OBJECT
public:
    TExportForm(QWidget* parent, int start, int fini);

    int Start = 1;
    int Fini = 1;

    ExportOptions Options() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FieldsListBoxClick();
    void BitBtn1Click();
    void RefreshExportPreview();

    QListWidget* fields_ = nullptr;
    QListWidget* results_ = nullptr;
    QButtonGroup* separator_ = nullptr;
    QCheckBox* headerLine_ = nullptr;
    QCheckBox* textQuoted_ = nullptr;
    QButtonGroup* resultsMode_ = nullptr;
    QCheckBox* combinedDual_ = nullptr;
    QCheckBox* combinedSingle_ = nullptr;
    QButtonGroup* times_ = nullptr;
    QCheckBox* wantPreview_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    QLabel* number_ = nullptr;
};

// File > Export: the warning for a race without competitors, else the window for the selected competitors.
void Export1Click(QWidget* parent, int start, int fini);
