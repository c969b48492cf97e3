#pragma once
// The rules of the high-school league chosen on the header page. One window for the life of the program,
// shown modally by the header page's "Explanation && Rules" button.

#include <QDialog>

class QPlainTextEdit;

class THighSchoolExplanationForm : public QDialog {
    Q_OBJECT
public:
    explicit THighSchoolExplanationForm(QWidget* parent = nullptr);

    int exec() override;

private:
    QPlainTextEdit* memo1_;
};
