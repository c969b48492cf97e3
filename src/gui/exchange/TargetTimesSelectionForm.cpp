/*
 * Asks which course the target-times table is for. Each time the program shows the window,
 * FormShow hands the race and the present choice to TargetTimesSelection, then applies the
 * captions, enabled states, checked button and note it returns. After OK the caller reads the
 * result from CheckedCourses.
 */
#include "gui/exchange/TargetTimesSelectionForm.h"

#include "core/exchange/TargetTimesReport.h"
#include "platform/Cp1252.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TTargetTimesSelectionForm::TTargetTimesSelectionForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TargetTimesSelectionForm");
    setWindowTitle("Target Times");
    // Left and right get no caption here; FormShow supplies it before the window is used.
    LeftCourseRadio = new QRadioButton(this);
    LeftCourseRadio->setObjectName("LeftCourseRadio");
    RightCourseRadio = new QRadioButton(this);
    RightCourseRadio->setObjectName("RightCourseRadio");
    BothCoursesRadio = new QRadioButton("Both Courses", this);
    BothCoursesRadio->setObjectName("BothCoursesRadio");
    BothCoursesRadio->setChecked(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LeftCourseRadio);
    layout->addWidget(RightCourseRadio);
    layout->addWidget(BothCoursesRadio);
    layout->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TTargetTimesSelectionForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored; they must not reset the buttons while the user is choosing.
    if (!event->spontaneous()) FormShow();
}

int TTargetTimesSelectionForm::CheckedCourses() const {
    if (LeftCourseRadio->isChecked()) return TargetLeftCourse;
    if (RightCourseRadio->isChecked()) return TargetRightCourse;
    if (BothCoursesRadio->isChecked()) return TargetBothCourses;
    // Reached when FormShow left all three unchecked and the user picked none.
    return 0;
}

void TTargetTimesSelectionForm::FormShow() {
    // The current choice is read before any button changes, so it can carry over from the last
    // showing.
    const TargetTimesSelectionType s = TargetTimesSelection(Race, CheckedCourses());
    LeftCourseRadio->setText(FromCp1252(s.LeftCaption));
    RightCourseRadio->setText(FromCp1252(s.RightCaption));
    LeftCourseRadio->setEnabled(s.LeftEnabled);
    RightCourseRadio->setEnabled(s.RightEnabled);
    BothCoursesRadio->setEnabled(s.BothEnabled);
    // Unchecking all three needs the buttons out of their automatic group for a moment.
    for (QRadioButton* b : {LeftCourseRadio, RightCourseRadio, BothCoursesRadio})
        b->setAutoExclusive(false);
    // If s.Checked matches none of the three constants, all end up unchecked. In automatic
    // exclusive mode Qt would refuse to uncheck the checked button.
    LeftCourseRadio->setChecked(s.Checked == TargetLeftCourse);
    RightCourseRadio->setChecked(s.Checked == TargetRightCourse);
    BothCoursesRadio->setChecked(s.Checked == TargetBothCourses);
    for (QRadioButton* b : {LeftCourseRadio, RightCourseRadio, BothCoursesRadio})
        b->setAutoExclusive(true);
    Memo1->setPlainText(FromCp1252(s.Note));
}

TTargetTimesSelectionForm& TargetTimesSelectionForm() {
    // Created on first use, without a parent, and never deleted, which keeps the buttons' state
    // between calls.
    static TTargetTimesSelectionForm* form = new TTargetTimesSelectionForm;
    return *form;
}
