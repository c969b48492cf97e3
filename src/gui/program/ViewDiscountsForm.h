#pragma once
// "View Discounts": the discount of each discipline, taken off a handicap before the medal is decided.

#include <QDialog>

class TViewDiscountsForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewDiscountsForm(QWidget* parent = nullptr);
};
