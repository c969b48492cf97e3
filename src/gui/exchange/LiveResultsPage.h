#pragma once
// The main window's live-results tab: the race's live-results switch, the service's pages, the logo of the
// installation's races, resending, messages, attached reports and the hidden request log. It owns the two
// live-results timers (LTTimer, the sender, every second; LTTimer2, the change check, every 20 ms) and runs
// the core sender on them; what is sent and when is the sender's.

#include "core/exchange/LiveResultsRecords.h"
#include "core/exchange/LiveResultsSender.h"
#include "core/seams/ProgramUnits.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TRTManageAttachmentsForm;
class TRTMessageForm;

class LiveResultsPage : public QWidget, public LiveResultsWindow, public LiveResultsSender {
    Q_OBJECT
public:
    explicit LiveResultsPage(QWidget* parent);
    ~LiveResultsPage() override;

    LiveResultsLink& Link() { return *link_; }
    LiveResultsMarks& Marks() { return marks_; }
    // The on-course lists of the timing screen that shows, as the program knows its screens.
    std::function<LTOnCourseLists()> OnCourseSource;
    // The long-lived windows of the tab, made by the program.
    void SetWindows(TRTMessageForm* message, TRTManageAttachmentsForm* attachments);
    void ShowMessageWindow(bool modal);

    QCheckBox* LTSendCheckBox;
    QLabel* ResultsSiteLinkLabel;
    QLabel* ResultsSiteLinkLabel2;
    QLabel* LTSecretLabel;
    QLabel* GetLogosLabel;
    QLabel* PopulatingLogosLabel;
    QComboBox* LogoCombo;
    QLabel* numLogosLabel;
    QLabel* LTRaceLinkLabel;
    QLabel* LTRaceLinkLabel2;
    QLabel* LTServiceStateLabel;
    QPushButton* LTAttachedReportsButton;
    QPushButton* LTSendMessageButton;
    QPushButton* LTResendData;
    QLabel* LTReportProgressLabel;
    QPlainTextEdit* LTMemo;
    QLabel* Image1;
    QTimer* LTTimer;
    QTimer* LTTimer2;

    void LTSendCheckBoxClick();
    void GetLogosLabelClick();
    void LTAttachedReportsButtonClick();
    void LTResendDataClick();
    void LTSecretLabelClick();
    // The switch and the logo as the records hold them (a new or opened race).
    void ShowRecords();

    // LiveResultsWindow
    bool LTSendChecked() override;
    bool RaceNotToBeSent() override;
    LTHeaderSource HeaderSource() override;
    LTOnCourseLists OnCourseLists() override;
    void ShowRegistration(int32_t LTID) override;
    void ShowCallsLeft(int Pending) override;
    void ShowServiceState(const std::string& Text) override;
    bool LogVisible() override;
    void AddLogLine(const std::string& Line) override;

    // LiveResultsSender
    void ClearLiveResultsBusyFlags() override;
    void ResetLiveResultsChangeCheck() override;
    void StartLiveResultsTimers() override;
    void StopLiveResultsTimers() override;

signals:
    // The race is registered at the service or no longer: the timing screens' message buttons follow.
    void RegistrationChanged(bool registered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenPage(const std::string& url);
    void LogoComboExit();

    std::unique_ptr<LiveResultsLink> link_;
    RaceLiveResultsMarks marks_;
    TRTMessageForm* messageForm_ = nullptr;
    TRTManageAttachmentsForm* attachmentsForm_ = nullptr;
    int32_t shownLTID_ = -1;
    std::string shownLogo_ = "\x01"; // no logo shown yet
    bool logosBusy_ = false;
    bool reportsBusy_ = false;
    bool removing_ = false;
};
