#pragma once
// The single-course timing screen: the start cell, the on-course and finished lists, the DNF list, the
// pacesetter box and the chip field, over the single-course model. The poll timer ticks the model; keys and
// clicks go to the model's actions; the lists show what the model's grids hold.

#include "core/timing/RacersOnCourse.h"
#include "core/timing/SingleCourseActions.h"
#include "core/timing/TimedRaceKeeper.h"
#include "core/timing/TimingScreenSeams.h"

#include <QDialog>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TTimingPopUpForm;

class TSingleCourseForm : public QDialog, public TimingScreenWindow, public RacerPopUp, public RacersOnCourse {
    Q_OBJECT
public:
    explicit TSingleCourseForm(QWidget* parent = nullptr, TimingScreenSeams seams = {});
    ~TSingleCourseForm() override;

    SingleCourseTiming& Model() { return *model_; }
    // RacersOnCourse: only while the screen shows, or on the other timing screens the program names.
    bool BibOnCourse(const std::string& Bib) override;
    void SetOtherScreenOnCourse(std::function<bool(const std::string&)> OnCourse) {
        otherOnCourse_ = std::move(OnCourse);
    }
    // The program's one racer pop-up, made after this screen; the screen does not own it.
    void SetPopUp(TTimingPopUpForm* popUp) { popUp_ = popUp; }

    // The main window's menu item: picks the course and shows the screen, unless the dual-course one shows.
    void ShowFromMenu();

    QTableWidget* StartGrid;
    QTableWidget* OnCourseGrid;
    QTableWidget* FinishedGrid;
    QTableWidget* TrashGrid;
    QTableWidget* PSGrid;
    QGroupBox* PacesettersBox;
    QLineEdit* ChipEdit;
    QLabel* StartMessageLabel;
    QLabel* Label1;
    QLabel* PressEnterLabel;
    QLabel* PaceSetterLabel;
    QLabel* ParTimeLabel;
    QLabel* ParTimeBeatenLabel;
    QLabel* MinimumTimeLabel;
    QLabel* Course2Label;
    QLabel* StatusBar;
    // What timing had to tell the operator without stopping (a full run pool, a printer or scoreboard that
    // failed), shown until he dismisses it with its button.
    QLabel* NoticeLabel;
    QPushButton* NoticeOKButton;
    QPushButton* FalseStartButton;
    QPushButton* FalseFinishButton;
    QPushButton* SpeedButton1; // "Timing Log"
    QPushButton* SpeedButton2; // "Min. Time"
    QPushButton* SpeedButton3; // "Lookup / Edit"
    QPushButton* MessageToRemoteRegButton;
    QPushButton* LTMessageButton; // enabled while the race is registered at the live-results service
    QPushButton* CloseButton;
    QTimer* SingleCourseTimer;
    QTimer* DAK7000Timer; // the text scoreboard; closing the screen leaves it running

    // Brings the lists and controls up to what the model holds.
    void ShowModel();

    void FalseStartButtonClick();
    void FalseFinishButtonClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void MessageToRemoteRegButtonClick();
    void SetLTMessageEnabled(bool on);

    // TimingScreenWindow
    void SetPollTimer(bool on) override;
    void SetTextScoreboardTimer(bool on) override;
    void FocusStartGrid() override;
    bool StartOrPacesetterGridFocused() override;
    bool RemoteStationReachable() override;

    // RacerPopUp: the racer in the list ListCode, at the row the model selected there.
    void CompPopupAction(int ListCode, int PopupTop, const std::string& Bib) override;

signals:
    // The live-results message button: the message window is shown modally.
    void LTMessageButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool StartGridKey(class QKeyEvent* key);
    bool ChipKey(class QKeyEvent* key);
    // The operator left the start cell and the pacesetter box he may have been choosing from: what he typed
    // is resolved.
    void LeaveStartCell();
    void ShowStartLabels(bool armed);
    void ShowPacesetterBox();
    // The three lists' columns as wide as the widest value each can show.
    void FitLists();

    std::unique_ptr<SingleCourseTiming> model_;
    TTimingPopUpForm* popUp_ = nullptr;
    bool editingStartCell_ = false;
    bool fitted_ = false;
    int fittedComps_ = -1; // the competitors whose names the columns were fitted to
    TimedRaceKeeper keeper_;
    std::function<bool(const std::string&)> otherOnCourse_;
};
