#pragma once
// "Import" with column mapping: the separator, the lines to skip and what a known bib does, and for each
// column of the file its use, chosen from a list; the preview grid shows the uses above the first lines of the
// file. Created for one import; the choices go into the settings for the next one.

#include "core/exchange/ColumnMappedImport.h"

#include <QDialog>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QSpinBox;
class QTableWidget;

class TImportForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TImportForm2(QWidget* parent);

    // The file choice and the first look at the file; false when the window is not to be shown.
    bool FormShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SeparatorRadioGroupClick();
    void LinesToIgnoreChange();
    void FieldDefineSetEditText(int row, const QString& text);
    void OKButtonClick();
    bool DefineImportColumns();
    void ReadMappedImportPreview();
    void SaveImportOptions();
    char Separator() const;
    std::vector<std::string> Uses() const;

    std::string path_;
    int NumColumns = 0;
    bool built_ = false;
    QButtonGroup* separator_ = nullptr;
    QSpinBox* linesToIgnore_ = nullptr;
    QButtonGroup* duplicates_ = nullptr;
    QTableWidget* fieldDefine_ = nullptr;
    QTableWidget* preview_ = nullptr;
};

// File > Import > Import (new method): refused while timing; the window after the file choice.
void Importnewmethod1Click(QWidget* parent);
