#pragma once
// The sent-races list window: one row per race file with its status, how and when it was sent. A click on
// a race changes its status; the connect button runs the exchange.

#include "core/seams/SentStatusListener.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

class TFilesSentForm : public QDialog, public SentStatusListener {
    Q_OBJECT
public:
    explicit TFilesSentForm(QWidget* parent = nullptr);

    // The exchange, as the main window's connect command runs it.
    std::function<void()> ConnectToVelmora;
    // Whether the exchange window is showing: the connect button is hidden then.
    std::function<bool()> ExchangeShowing;

    // The grid shows the list as it is now.
    void ShowRows();
    void SentGridClick(int row);

    // SentStatusListener: the race's row follows its status.
    void SentStatusChanged(const RaceType& race) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* SentGrid;
    QPushButton* ConnectButton;
    QTimer* refresh_;
    bool OKToEdit = true;
};
