#pragma once
// "Move": while it shows, the next competitor the operator clicks in the grid is the one the block is moved
// before. It stays on top without blocking the main window.

#include <QWidget>

class TMoveForm : public QWidget {
    Q_OBJECT
public:
    explicit TMoveForm(QWidget* parent);

    int FirstComp = 0;
    int LastComp = 0;

    // Moves the block before competitor Where (NumComps + 1: to the end) and closes.
    void MoveTo(int Where);

signals:
    void Shown();
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
