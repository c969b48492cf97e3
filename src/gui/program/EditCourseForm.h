#pragma once
// "Course Descriptions": the names of the left course (1) and the right course (2).

#include <QDialog>

class QComboBox;

class TEditCourseForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditCourseForm(QWidget* parent = nullptr);

private:
    void OKButtonClick();

    QComboBox* leftComboBox_;
    QComboBox* rightComboBox_;
};
