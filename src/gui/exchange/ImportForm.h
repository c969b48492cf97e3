#pragma once
// "Import" in fixed column order: the ticked fields are the columns of the file in list order; a preview
// grid shows the first lines as they will be read. Created for one import.

#include "core/exchange/FixedColumnImport.h"

#include <QDialog>
#include <string>

class QButtonGroup;
class QListWidget;
class QSpinBox;
class QTableWidget;

class TImportForm : public QDialog {
    Q_OBJECT
public:
    TImportForm(QWidget* parent, std::string path);

    FixedImportChoice Choice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PreviewOrImport(int Mode);
    void FieldsListBoxClick();
    void BitBtn1Click();

    std::string path_;
    QListWidget* fields_ = nullptr;
    QButtonGroup* separator_ = nullptr;
    QSpinBox* linesToIgnore_ = nullptr;
    QTableWidget* preview_ = nullptr;
};

// File > Import > Import (original method): refused while timing; the file choice, then the window.
void Importoriginalmethod1Click(QWidget* parent);
