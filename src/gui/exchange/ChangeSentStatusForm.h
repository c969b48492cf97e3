#pragma once
// The "Change Status" dialog of the sent-races list: send / resend, don't send or sent for one race.

#include <QDialog>

class QButtonGroup;

class TChangeSentStatusForm : public QDialog {
    Q_OBJECT
public:
    // Code: 0 send / resend, 1 don't send, 2 sent; another code selects nothing.
    TChangeSentStatusForm(QWidget* parent, int Code);
    // The chosen code, -1 when none is chosen.
    int Code() const;

private:
    QButtonGroup* group_;
};
