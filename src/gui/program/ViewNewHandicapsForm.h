#pragma once
// The medal handicap table of one sex: for each age group the handicap range of each medal.

#include <QDialog>

class QTableWidget;

class TViewNewHandicapsForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewNewHandicapsForm(QWidget* parent = nullptr);

    int exec() override;

    int GS_SL = 1;       // which medal standards
    int TableOffset = 0; // 0 men, 1 women

private:
    QTableWidget* handicapGrid_;
};
