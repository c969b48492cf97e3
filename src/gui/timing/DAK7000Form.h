#pragma once
// "DAK 7000": what the Daktronics text line holds, for whoever sets up the board's controller. Read-only;
// created for one use.

#include <QDialog>

class QPlainTextEdit;

class TDAK7000Form : public QDialog {
    Q_OBJECT

public:
    explicit TDAK7000Form(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
};
