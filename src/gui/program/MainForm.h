#pragma once
// The main window: the race header page, the competitor page with its grid, the menus, the status bar and
// the two timers (the 100 ms clock with its counters and the autosave, the 10 ms grid refresh). It runs the
// start-up when it is first shown and the shut-down when it closes; what they do lives in core.

#include "core/program/ProgramLifecycle.h"
#include "core/race/Race.h"
#include "core/seams/TimingScreenSeams.h"

#include <QMainWindow>
#include <memory>

class CompGridModel;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimer;
class TAboutBox;

class TMainForm : public QMainWindow, public MainWindowSeam, public MainWindowPacesetters {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    QString StatusPanelText(int panel) const;
    bool StartupDone() const { return startupDone_; }
    bool Ended() const { return ended_; }
    CompGridModel* GridModel() const { return gridModel_; }
    TAboutBox* Splash() const { return splash_.get(); }

    // The header page shows the records (HeaderPage, Race.Header, Defaults); a control that has the focus
    // is left to the operator.
    void RefreshHeaderPage();

    // MainWindowSeam
    void ResetRaceDatePicker() override;
    void ShowSplash(const std::string& text) override;
    void CloseSplash() override;
    void SetupCompGrid() override;
    void ShowSettingsOnHeaderPage() override;
    void SetCaption() override;
    void ShowHeaderPage() override;
    void StartMainTimers() override;
    void SetStatusPanel(int panel, const std::string& text) override;
    void ShowSkiAreaWindow() override;

    // MainWindowPacesetters: a timing screen wrote the course's pacesetter as it shows him; the page keeps
    // those texts while the race header holds that pacesetter and time.
    void PacesetterTimed(int course, const std::string& comboText, const std::string& timeText) override;

public slots:
    void Timer1Timer();
    void Timer2Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildHeaderPage();
    QWidget* BuildCompetitorPage();
    QGroupBox* BuildCourseFrame(int course);
    void ConnectHeaderPage();

    void FormShow();
    void FormResize();
    void CompGridMouseMove();
    void SetTeamColumnUse(QAction* chosen);
    void HighSchoolComboChange();
    void LeftPaceComboEnter(int course);
    void RaceDescriptionExit();
    void ShowHeaderRecord();
    void ShowCounters();

    struct TimedPacesetter {
        std::string ComboText;
        std::string TimeText;
        PacesetterType Pacesetter;
        int32_t Time = 0;
        bool Set = false;
    };
    TimedPacesetter timedPacesetter_[3];

    bool startupDone_ = false;
    bool ended_ = false;
    std::string raceDescriptionHold_;
    std::unique_ptr<TAboutBox> splash_;

    QTabWidget* pageControl_ = nullptr;
    QWidget* headerPage_ = nullptr;
    QWidget* compPage_ = nullptr;
    QLabel* statusPanels_[4] = {};
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;

    // Header page
    QDateEdit* raceDatePicker_ = nullptr;
    QLineEdit* raceDescription_ = nullptr;
    QLineEdit* weather_ = nullptr;
    QLineEdit* raceComments_ = nullptr;
    QButtonGroup* status_ = nullptr;
    QButtonGroup* hcAccuracy_ = nullptr;
    QLineEdit* defaultPrice_ = nullptr;
    QComboBox* highSchool_ = nullptr;
    QComboBox* seriesName_ = nullptr;
    QComboBox* seriesMethod_ = nullptr;
    QComboBox* racesThatCount_ = nullptr;
    QSpinBox* numIncluded_ = nullptr;
    QSpinBox* atLeast_ = nullptr;
    QRadioButton* maleRadio_ = nullptr;
    QRadioButton* femaleRadio_ = nullptr;
    QCheckBox* seriesDual_ = nullptr;
    QCheckBox* optiv_ = nullptr;
    QCheckBox* autoPrint_ = nullptr;
    QCheckBox* roc_ = nullptr;
    QCheckBox* singleCrsCrs2_ = nullptr;
    QCheckBox* updateTimes_ = nullptr;
    QGroupBox* courseFrame_[3] = {};
    QComboBox* paceCombo_[3] = {};
    QLineEdit* paceTime_[3] = {};
    QLabel* parTime_[3] = {};
    QCheckBox* slalom_[3] = {};

    // Competitor page
    QTableView* compGrid_ = nullptr;
    CompGridModel* gridModel_ = nullptr;
    QLabel* notUpdatingPanel_ = nullptr;
    QLabel* compCountLabel_ = nullptr;
    QLabel* medalsLabel_ = nullptr;
    QLabel* paidLabel_ = nullptr;
    QPushButton* editCompButton_ = nullptr;
    QPushButton* otherButton_ = nullptr;
    QMenu* otherMenu_ = nullptr;
    QMenu* pointsColumnMenu_ = nullptr;
    QMenu* combinedMenu_ = nullptr;
};
