#pragma once
// The live-results message window: clears the message on the race's page or queues a new one, kept or
// erased after some minutes. Shown from the live-results tab and from the timing screens.

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

class TRTMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TRTMessageForm(QWidget* parent = nullptr);

    QRadioButton* RadioButton1; // "Clear any Message"
    QRadioButton* RadioButton2; // "Send Message"
    QRadioButton* RadioButton3; // "Send Message and then erase after"
    QRadioButton* RadioButton4; // "Send Message, erase when timing resumes"
    QComboBox* MinutesCombo;
    QComboBox* MessageCombo;
    QPushButton* SendButton;

    void RadioButton1Click();
    void SendButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
