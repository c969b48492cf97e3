#pragma once
// The results-server exchange window: the races to send (each can be unticked), the complete-update choice
// and the connection method. OK starts the exchange, which goes on in the progress window while the program
// stays usable; the shut-down starts a checked upgrade through this window.

#include "core/exchange/ResultsExchange.h"
#include "core/seams/ProgramUnits.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class TConnectionProgressForm;

class TConnectToVelmoraForm : public QDialog, public ResultsServerExchange {
    Q_OBJECT
public:
    TConnectToVelmoraForm(QWidget* parent, TConnectionProgressForm* progress);

    // The sent-races list, modally (the view button); whether it is showing (the view button is hidden then).
    std::function<void()> ShowFilesSent;
    std::function<bool()> FilesSentShowing;
    // File > Exit, once the operator chose to restart for an upgrade.
    std::function<void()> ExitProgram;
    // The folder of the running program: the upgrade program is looked for there unless a setting names it.
    std::string ProgramFolder;

    bool ExchangeRunning() const { return exchange_.Running(); }
    void OKButtonClick();

    // ResultsServerExchange
    void StartUpgradeProgram() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ExchangeEnded(const ExchangeOutcome& outcome);

    TConnectionProgressForm* progress_;
    QListWidget* ToSendListBox;
    QCheckBox* CompleteUpdateCheckBox;
    QRadioButton* PassiveRadio;
    QRadioButton* ActiveRadio;
    QPushButton* ViewButton;
    ResultsExchange exchange_;
};
