/*
 * Lets the operator name the two courses: the boxes start with the names held in Defaults, and
 * Swap exchanges their texts. OK hands both names to CourseDescriptionsOK, whose answer decides
 * whether the dialog closes, while Cancel closes it without that call.
 */
#include "gui/program/EditCourseForm.h"

#include "core/files/Defaults.h"
#include "core/program/CourseNames.h"
#include "gui/program/CommandGuard.h"
#include "platform/Cp1252.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEditCourseForm::TEditCourseForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditCourseForm"));
    setWindowTitle(QStringLiteral("Course Descriptions"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        // A typed name stays in the edit field only; pressing Enter does not add it to the
        // choices.
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const char* choice : CourseNameChoices)
            box->addItem(FromCp1252(choice));
        return box;
    };
    // The left name is picked from the list only; it is editable so that Swap can hand it a typed name.
    leftComboBox_ = combo("LeftComboBox");
    leftComboBox_->lineEdit()->setReadOnly(true);
    rightComboBox_ = combo("RightComboBox");
    form->addRow(QStringLiteral("Left Course"), leftComboBox_);
    form->addRow(QStringLiteral("Right Course"), rightComboBox_);
    layout->addLayout(form);
    // The text is set directly and no list entry is selected, so a name that is not among the
    // choices shows as well. Read-only stops typing, not this call.
    leftComboBox_->setEditText(FromCp1252(Defaults.Course1Name));
    rightComboBox_->setEditText(FromCp1252(Defaults.Course2Name));

    auto* swap = new QPushButton(QStringLiteral("Swap"), this);
    swap->setObjectName(QStringLiteral("SwapButton"));
    connect(swap, &QPushButton::clicked, this, Guarded([this] {
                // Kept aside because the next line overwrites it: "Red" and "Blue" become "Blue"
                // and "Red".
                const QString left = leftComboBox_->currentText();
                leftComboBox_->setEditText(rightComboBox_->currentText());
                rightComboBox_->setEditText(left);
            }));
    layout->addWidget(swap, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void TEditCourseForm::OKButtonClick() {
    // When the names are not accepted the dialog stays open with both texts as they were entered.
    if (CourseDescriptionsOK(ToCp1252(leftComboBox_->currentText()), ToCp1252(rightComboBox_->currentText()))) accept();
}
