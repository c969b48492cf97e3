#pragma once
// The window that shows a remote station's message and takes an optional reply: made for each message,
// shown modally and freed afterwards.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TMessageReceivedForm : public QDialog {
    Q_OBJECT
public:
    TMessageReceivedForm(const QString& stationName, const QString& message, QWidget* parent = nullptr);

    QString Reply() const;

    QLabel* MessageLabel;
    QLineEdit* ReplyEdit;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;
};
