#pragma once
// The first-run window: shown once, before the ski-area window, when there is no settings file yet.

#include <QDialog>

class TWelcomeForm : public QDialog {
    Q_OBJECT
public:
    explicit TWelcomeForm(QWidget* parent = nullptr);
};
