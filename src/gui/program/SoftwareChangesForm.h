#pragma once
// "Software Changes": the release notes of the program, read only.

#include <QDialog>

class TSoftwareChangesForm : public QDialog {
    Q_OBJECT
public:
    explicit TSoftwareChangesForm(QWidget* parent = nullptr);
};
