#pragma once
// The main window's race header page ("Race Header/Pacesetters"): the race's descriptive header, the two
// course frames with their pacesetters, pace and par times, the series settings and three installation
// settings. Its controls bind to the records (HeaderPage, Race.Header, Defaults) and to the routines of
// core/program/HeaderPageEdit.h; the page holds no rule of its own.

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class HeaderPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit HeaderPageWidget(QWidget* parent);

    // The controls show the records; a control that has the focus is left to the operator.
    void ShowHeaderRecord();
    // A race was loaded: its description is the one the page starts from.
    void RaceLoaded();
    // The race date picker shows today; its earliest date is 1 July 2000.
    void ResetRaceDatePicker();
    // The handicap accuracy and the default price of the settings.
    void ShowSettings();

signals:
    // The race-of-champions box changed: the main window switches the mode.
    void ROCCheckboxClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* BuildCourseFrame(int course);
    QWidget* BuildSeriesFrame();
    void ConnectControls();

    void LeftPaceComboEnter(int course);
    void RaceDescriptionExit();
    void HighSchoolComboChange();
    // The installation settings are written only while the main window is showing: not while the
    // start-up fills the page.
    bool WindowShowing() const;

    std::string raceDescriptionHold_;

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
};
