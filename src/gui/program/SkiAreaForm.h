#pragma once
// The ski-area window ("Edit System Number"): the installation's ski area and system number. Shown modally
// from Edit > System Number, on the first start after the welcome window, and at start-up while no ski area
// is set.

#include <QDialog>

class QComboBox;

class TSkiAreaForm : public QDialog {
    Q_OBJECT
public:
    explicit TSkiAreaForm(QWidget* parent = nullptr);

    // Shows the installation's identity, then the window modally.
    int exec() override;

private:
    void ShowIdentity();
    void OKButtonClick();

    QComboBox* skiAreaCombo_;
    QComboBox* systemNumberCombo_;
};
