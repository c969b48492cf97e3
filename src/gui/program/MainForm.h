#pragma once
// The main window: the race header page (HeaderPageWidget), the competitor page (CompetitorPage), the menus
// (MainMenus.cpp), the status bar and the two timers (the 100 ms clock with its counters and the autosave, the 10 ms
// grid refresh). It runs the start-up when it is first shown and the shut-down when it closes; what they do lives in
// core.

#include "core/program/ProgramLifecycle.h"
#include "core/race/Race.h"
#include "core/timing/TimingScreenSeams.h"
#include "gui/program/CommandGuard.h"

#include <QMainWindow>
#include <memory>

class CompGridModel;
class CompetitorPage;
class HeaderPageWidget;
class LiveResultsPage;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class TAboutBox;
class TMoveForm;

class TMainForm : public QMainWindow, public MainWindowSeam, public MainWindowPacesetters {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    QString StatusPanelText(int panel) const;
    bool StartupDone() const { return startupDone_; }
    bool Ended() const { return ended_; }
    CompGridModel* GridModel() const;
    HeaderPageWidget* HeaderTab() const { return headerPage_; }
    CompetitorPage* CompetitorTab() const { return compPage_; }
    LiveResultsPage* LiveResultsTab() const { return livePage_; }
    TAboutBox* Splash() const { return splash_.get(); }
    TMoveForm* MoveForm() const { return moveForm_; }
    // The move window, one for the life of the main window; the program creates it at start-up.
    void CreateMoveForm();

    // Selects competitor Index in the competitor grid and runs the edit command on it: the timing screens'
    // look-up.
    void EditCompetitorOfGrid(int Index);

    // The header page shows the records (Race.HeaderPage, Race.Header, Defaults); a control that has the focus
    // is left to the operator.
    void RefreshHeaderPage();

    // The race-of-champions mode follows the race: the competitor grid's columns and the race-of-champions
    // timing and sort items. The start-up, New, Open and the header page's box all come here.
    void ROCCheckboxClick();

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
    void CloseMainWindow() override;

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

private:
    void Timer1Tick();
    void Timer2Tick();
    TickGuard timer1Guard_, timer2Guard_;

    // The menu bar, one function per top-level menu (MainMenus.cpp): a window that brings a command adds its
    // item to the function of its menu.
    void BuildMenus();
    void BuildFileMenu(QMenu* menu);
    void BuildEditMenu(QMenu* menu);
    void BuildViewMenu(QMenu* menu);
    void BuildTimingMenu(QMenu* menu);
    void BuildInternetMenu(QMenu* menu);
    void BuildHelpMenu(QMenu* menu);
    // The commands of the competitor page's buttons (MainMenus.cpp).
    void ConnectCompetitorButtons();
    // File > New and Open: the header page shows the race that replaced the one in memory.
    void New1Click();
    void Open1Click();
    // "Edit Comp" on a selected block.
    void BlockEdit();
    // The "Time Entry" window, a new one for each use, near the competitor grid's right edge.
    void ManualTimeEntry1Click();

    void FormShow();
    void FormResize();

    bool startupDone_ = false;
    bool ended_ = false;
    std::unique_ptr<TAboutBox> splash_;
    TMoveForm* moveForm_ = nullptr;

    QTabWidget* pageControl_ = nullptr;
    HeaderPageWidget* headerPage_ = nullptr;
    CompetitorPage* compPage_ = nullptr;
    LiveResultsPage* livePage_ = nullptr;
    QLabel* statusPanels_[4] = {};
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QAction* rocTimingItem_ = nullptr;
};
