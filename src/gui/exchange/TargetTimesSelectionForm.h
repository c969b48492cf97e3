#pragma once
// The course choice before the target-times table. One window for the life of the program: the course
// chosen last stays chosen.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TTargetTimesSelectionForm : public QDialog {
    Q_OBJECT

public:
    explicit TTargetTimesSelectionForm(QWidget* parent = nullptr);

    QRadioButton* LeftCourseRadio;
    QRadioButton* RightCourseRadio;
    QRadioButton* BothCoursesRadio;
    QPlainTextEdit* Memo1;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    void FormShow();
    // The checked course (TargetLeftCourse, TargetRightCourse, TargetBothCourses) or 0.
    int CheckedCourses() const;

protected:
    void showEvent(QShowEvent* event) override;
};

TTargetTimesSelectionForm& TargetTimesSelectionForm();
