#pragma once
// The options of the TAG HL 980 board: what it shows and how bright. A choice is stored at once in the
// device layer's timing settings. Created for one use.

#include <QDialog>

class QComboBox;

class TTAG980OptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TTAG980OptionsForm(QWidget* parent = nullptr);

    QComboBox* OutputCombo;
    QComboBox* IntensityCombo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
