#pragma once
// The race-of-champions timing screen: the start cell, the on-course, finished and DNF lists, and the leaders
// of the chosen group, over the race-of-champions model. The poll timer ticks the model; keys and clicks go to
// the model's actions; the lists show what the model's grids hold.

#include "core/timing/RaceOfChampionsTiming.h"
#include "core/timing/TimedRaceKeeper.h"
#include "core/timing/TimingScreenSeams.h"

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class QWidget;
class TTimingPopUpForm;

class TROCSingleCourseForm : public QDialog, public TimingScreenWindow {
    Q_OBJECT
public:
    explicit TROCSingleCourseForm(QWidget* parent = nullptr, TimingScreenSeams seams = {});
    ~TROCSingleCourseForm() override;

    RaceOfChampionsTiming& Model() { return *model_; }
    // The program's one racer pop-up; the screen does not own it.
    void SetPopUp(TTimingPopUpForm* popUp) { popUp_ = popUp; }
    // Only while the screen shows.
    bool BibOnCourse(const std::string& Bib) const;

    // The main window's menu item: shows the screen, unless another timing screen shows.
    void ShowFromMenu();
    // Brings the lists and controls up to what the model holds.
    void ShowModel();

    QTableWidget* StartGrid;
    QTableWidget* OnCourseGrid;
    QTableWidget* FinishedGrid;
    QTableWidget* LeadersGrid;
    QTableWidget* TrashGrid;
    QCheckBox* LeadersCheckBox;
    QGroupBox* ROCGroupRadio;
    std::array<QRadioButton*, ROCGroups> GroupButtons{};
    QWidget* NetTimesPanel;
    QLabel* Timerlabel;
    QLabel* StartMessageLabel;
    QLabel* Label1;
    QLabel* PressEnterLabel;
    QLabel* MinimumTimeLabel;
    QPushButton* FalseStartButton;
    QPushButton* FalseFinishButton;
    QPushButton* SpeedButton1; // "Timing Log"
    QPushButton* SpeedButton2; // "Min. Time"
    QPushButton* SpeedButton3; // "Lookup / Edit"
    QPushButton* CloseButton;
    QTimer* ROCTimer;

    // TimingScreenWindow
    void SetPollTimer(bool on) override;
    void FocusStartGrid() override;
    bool StartOrPacesetterGridFocused() override;

public slots:
    // Escape closes the screen the way its close button does, with the same checks.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool StartGridKey(class QKeyEvent* key);
    void LeaveStartCell();
    void ShowStartLabels(bool armed);
    void PopUpFor(const std::optional<PopUpTarget>& target, int top);
    void SpeedButton2Click();
    void SpeedButton3Click();
    void FitLists();

    std::unique_ptr<RaceOfChampionsTiming> model_;
    TTimingPopUpForm* popUp_ = nullptr;
    bool editingStartCell_ = false;
    TimedRaceKeeper keeper_;
};
