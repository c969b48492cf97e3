#pragma once
// The dual-course timing screen: two courses side by side, course 1 on the left and course 2 on the right,
// each half with its start cell, on-course and finished lists, false-start and false-finish buttons and
// pacesetter labels, painted in its course's colour; the DNF list and the buttons below are shared. The poll
// timer ticks the model; keys and clicks go to the model's actions on the half they were made in.

#include "core/timing/DualCourseTiming.h"
#include "core/timing/TimedRaceKeeper.h"
#include "core/timing/TimingScreenSeams.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TTimingPopUpForm;

class TDualCourseForm : public QDialog, public TimingScreenWindow {
    Q_OBJECT
public:
    explicit TDualCourseForm(QWidget* parent = nullptr, TimingScreenSeams seams = {});
    ~TDualCourseForm() override;

    DualCourseTiming& Model() { return *model_; }
    // Only while the screen shows: a racer on either course.
    bool BibOnCourse(const std::string& Bib);
    // The program's one racer pop-up; the screen does not own it.
    void SetPopUp(TTimingPopUpForm* popUp) { popUp_ = popUp; }
    // The main window's menu item: shows the screen, unless the single-course one shows.
    void ShowFromMenu();

    // One half's controls; index 0 is course 1 (left), 1 course 2 (right).
    struct HalfControls {
        QWidget* Panel = nullptr;
        QGroupBox* StartBox = nullptr;
        QGroupBox* OnCourseBox = nullptr;
        QGroupBox* FinishedBox = nullptr;
        QTableWidget* StartGrid = nullptr;
        QTableWidget* OnCourseGrid = nullptr;
        QTableWidget* FinishedGrid = nullptr;
        QLabel* PaceSetterLabel = nullptr;
        QLabel* ParTimeLabel = nullptr;
        QLabel* ParTimeBeatenLabel = nullptr;
        QPushButton* FalseStartButton = nullptr;
        QPushButton* FalseFinishButton = nullptr;
    };
    HalfControls& Controls(int Course) { return half_[Course == 2 ? 1 : 0]; }

    QTableWidget* TrashGrid;
    QLineEdit* ChipEdit;
    QLabel* StartMessageLabel;
    QLabel* PressEnterLabel;
    QLabel* ClickHintLabel;
    QLabel* MinimumTimeLabel;
    QLabel* StatusBar;
    QPushButton* SpeedButton1; // "Timing Log"
    QPushButton* SpeedButton2; // "Min. Time"
    QPushButton* SpeedButton3; // "Lookup / Edit"
    QPushButton* PacesettersButton;
    QPushButton* MessageToRemoteRegButton;
    QPushButton* LTMessageButton;
    QPushButton* CloseButton;
    QTimer* DualCourseTimer;
    QTimer* DAK7000Timer;

    // Brings the lists and controls up to what the model holds.
    void ShowModel();
    void SetLTMessageEnabled(bool on);

    // TimingScreenWindow
    void SetPollTimer(bool on) override;
    void SetTextScoreboardTimer(bool on) override;
    // The start cell of the active course takes the keys.
    void FocusStartGrid() override;
    bool StartOrPacesetterGridFocused() override;
    bool RemoteStationReachable() override;

    // The racer pop-up for the model's clicks: ListCode 1..3 on the left lists, 4..6 on the right. The program's
    // installed pop-up stays the single-course screen's; this screen's clicks come here.
    void CompPopupAction(int ListCode, int PopupTop, const std::string& Bib);

public slots:
    // Each half in its course's colour, its start box titled with its course key.
    void SetColors();

signals:
    void LTMessageButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHalf(int Course, class QBoxLayout* into);
    int CourseOfGrid(QObject* grid) const;
    // True when the event was the screen's: a key of a start cell or a course key, the chip field's keys.
    bool FilterEvent(QObject* watched, QEvent* event);
    bool StartGridKey(int Course, QKeyEvent* key);
    bool ChipKey(QKeyEvent* key);
    void LeaveStartCell(int Course);
    void ShowStartLabels(int Course, bool armed);
    void FalseButtonClick(int Course, bool start);
    void FitLists();

    class PopUpHook : public RacerPopUp {
    public:
        explicit PopUpHook(TDualCourseForm& form) : form_(form) {}
        void CompPopupAction(int ListCode, int PopupTop, const std::string& Bib) override {
            form_.CompPopupAction(ListCode, PopupTop, Bib);
        }

    private:
        TDualCourseForm& form_;
    };
    PopUpHook popUpHook_{*this};
    std::unique_ptr<DualCourseTiming> model_;
    HalfControls half_[2];
    TTimingPopUpForm* popUp_ = nullptr;
    int editingCourse_ = 0; // the course whose start cell is being typed into; 0 none
    TimedRaceKeeper keeper_;
};
