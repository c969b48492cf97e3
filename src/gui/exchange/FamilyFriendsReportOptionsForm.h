#pragma once
// The scoring rule of a series/league or resort team report, confirmed before the report. Created for one
// use.

#include "core/exchange/TeamReports.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFamilyFriendsReportOptionsForm : public QDialog {
    Q_OBJECT

public:
    TFamilyFriendsReportOptionsForm(int TeamNum, QWidget* parent = nullptr);

    QSpinBox* NumIncludedUpDown;
    QSpinBox* AtLeastUpDown;
    QRadioButton* MaleRadio;
    QRadioButton* FemaleRadio;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    TeamOptionsType Options() const;
    // OK is refused while the at-least number exceeds the number included; Cancel always closes.
    void accept() override;
};
