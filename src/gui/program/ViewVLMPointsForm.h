#pragma once
// "Velmora Points (VLM Points)": the handicap at each percentile of the points table for the chosen sex and
// age group. One window for the life of the program, shown modally from View > VLM Points.

#include <QDialog>

class QButtonGroup;
class QLabel;
class QTableWidget;

class TViewVLMPointsForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewVLMPointsForm(QWidget* parent = nullptr);

    int exec() override;

private:
    void ShowList();

    QButtonGroup* sexRadioGroup_;
    QButtonGroup* ageGroupRadioGroup_;
    QLabel* listLabel_;
    QTableWidget* hcGrid_;
};
