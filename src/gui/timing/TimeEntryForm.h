#pragma once
// The "Time Entry" tool window: results typed in by hand, one bib, course and result after the other. What
// each key and each move of the focus does is the model's (core/timing/TimeEntry.h); the window shows its
// fields and moves the focus where the model says.

#include "core/timing/TimeEntry.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

class TTimeEntryForm : public QDialog {
    Q_OBJECT
public:
    // SelectCompRow shows a competitor's row in the main window's competitor grid.
    TTimeEntryForm(QWidget* parent, std::function<void(int)> SelectCompRow);

    TimeEntryModel& Model() { return model_; }

    QLineEdit* BibEdit;
    QLineEdit* CourseEdit;
    QLineEdit* ResultEdit;
    QLabel* Label3; // "Course"
    QLabel* Label4; // the course key
    QCheckBox* CheckBox1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FieldKey(QLineEdit* field, class QKeyEvent* key);
    void FieldEntered(QLineEdit* field);
    void CheckBox1Click();
    // The fields from the model, and the focus to the field it named.
    void ShowModel();
    void FocusField(TimeEntryField field);
    // What the operator typed into the bib and result fields goes to the model.
    void TakeTyped();

    TimeEntryModel model_;
    std::function<void(int)> selectCompRow_;
};
