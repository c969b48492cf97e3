#pragma once
// The competitor editor (TEditCompForm): one modal dialog, created once, in which a competitor is entered or
// changed. It shows what CompEditorModel decides and hands it what the operator types; it is the program's
// CompEditorSeam, through which the main window's commands and the timing screens open it.

#include "core/competitors/CompEditorModel.h"
#include "core/race/CompEditorSeam.h"
#include "core/race/RunPool.h"

#include <QDialog>
#include <array>
#include <set>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QTableWidget;
class QWidget;
class TEditChipsForm;

class TEditCompForm : public QDialog, public CompEditorSeam {
    Q_OBJECT
public:
    explicit TEditCompForm(QWidget* parent = nullptr);

    CompEditorModel& Model() { return model_; }
    // The two ways in: a competitor of the race, or an empty editor for a new one. On 1 (OK) and 12
    // ("&New Comp") Comp holds what was stored; on 2 (Cancel) it is unchanged.
    int EditCompetitor(CompType& Comp) override;
    int NewCompetitor(CompType& Comp) override;

    // CompEditorSeam
    int EditNewCompetitor(CompType& Comp) override;
    // "&New Comp" after a bib the timing screens created: the editor opens again, empty, for the next one.
    void NewCompCommand() override;
    // The main window's 100 ms tick while the dialog shows.
    void MainTimerTick() override;

    // Shows the model's state in the controls (texts the program sets never count as typed).
    void Refresh();
    QWidget* FieldWidget(EditField f) const { return fields_[static_cast<std::size_t>(f)]; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    bool FilterEvent(QObject* watched, QEvent* event);
    int ShowModal(CompType& Comp);
    void FitScreen();
    void BuildFields();
    void BuildLookupPanel();
    void BuildTimes();
    void Finish(int result);
    void FieldKeyPress(EditField f, QObject* watched, QEvent* event, bool& handled);
    void TimesKeyPress(QEvent* event, bool& handled);
    void TimesItemEdited(int row, int column);
    void ShowTimes();
    void ShowLookup();
    void EditAllChips();
    void SetTimeViaTimeOfDay();
    void SendToScoreboard();
    EditField FieldOf(QObject* watched) const;

    CompEditorModel model_;
    CompType* target_ = nullptr;
    bool refreshing_ = false;
    bool forwarding_ = false;
    std::array<QWidget*, EditFieldCount> fields_{};
    std::array<QLabel*, EditFieldCount> labels_{};
    QLabel* idLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QLabel* hintLabel2_ = nullptr;
    QLabel* ageLabel_ = nullptr;
    QLabel* numberChipsLabel_ = nullptr;
    QLabel* noTimesLabel_ = nullptr;
    QLabel* timesLabel_ = nullptr;
    QLabel* dbMatchLabel_ = nullptr;
    QLabel* webHint_ = nullptr;
    QLabel* fromVLM_[2] = {};
    QLabel* velmoraSearchLabel_ = nullptr;
    QLabel* greyLogo_ = nullptr;
    QFrame* lookupPanel_ = nullptr;
    QFrame* movementsPanel_ = nullptr;
    QFrame* wwwSearchPanel_ = nullptr;
    QTableWidget* dbListGrid_ = nullptr;
    QTableWidget* timesGrid_ = nullptr;
    QAction* timeOfDayAction_ = nullptr; // off while the competitor is on course
    // The keys pressed in the field that has them and not yet released.
    QObject* keysIn_ = nullptr;
    std::set<int> keysDown_;
    TEditChipsForm* chipsForm_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    bool fitted_ = false;
};

// "Edit Chips": the four chip IDs of the competitor at once.
class TEditChipsForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditChipsForm(QWidget* parent = nullptr);
    std::array<std::string, 4> Edit(const Array1<std::string, 1, 4>& Chips);
    QLineEdit* Field(int k) const { return edits_[static_cast<std::size_t>(k - 1)]; }

private:
    void DeleteChip(int k);
    std::array<QLineEdit*, 4> edits_{};
};

// "Set time via Time of Day": a run's result from its start and finish times of day. Made for one use.
class TTODForm : public QDialog {
    Q_OBJECT
public:
    TTODForm(const TimeOfDayEntry& entry, QWidget* parent = nullptr);
    const TimeOfDayEntry& Entry() const { return entry_; }
    void UpdateTODResult();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TimeOfDayEntry entry_;
    QLineEdit* start_ = nullptr;
    QLineEdit* finish_ = nullptr;
    QLabel* result_ = nullptr;
    QLabel* invalidStart_ = nullptr;
    QLabel* invalidFinish_ = nullptr;
};
