#pragma once
// The input-mapping dialog: for each raw input of the chosen timer, what it is used for on a single course
// and on two courses. Created for one use; OK stores the mapping and saves the settings.

#include "core/timing/TimingSetup.h"

#include <QDialog>

class QComboBox;
class QTabWidget;

class TInputMappingForm : public QDialog {
    Q_OBJECT

public:
    TInputMappingForm(TimingDataType& timing, QWidget* parent = nullptr);

    // The list of a row (1..16) on tab 1 or 2; rows past the timer's inputs are hidden.
    QComboBox* MapList(int tab, int row) const { return lists_[tab - 1][row - 1]; }
    QTabWidget* Tabs;

private:
    QWidget* BuildTab(int tab);

    TimingDataType& timing_;
    InputMappingDialog dialog_;
    QComboBox* lists_[2][16] = {};
};
