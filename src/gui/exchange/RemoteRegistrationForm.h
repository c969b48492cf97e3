#pragma once
// The remote registration window (Edit > Remote Registration) and the unit behind it: the two serial
// stations' ports and names, the network stations listed by address, who may connect over the network,
// the once-a-second status to the serial stations, and the typed messages to any station. It is made once
// at program start and its listener runs from then on, whether the window shows or not.

#include "core/exchange/RemoteStationHub.h"
#include "core/program/MainStatus.h"
#include "core/seams/RemoteStationPorts.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class RemoteStationListener;
class SerialByteLink;
class TcpStationLink;

// The platform objects the program made for the stations.
struct RemoteStationLinks {
    SerialByteLink* Serial1 = nullptr;
    SerialByteLink* Serial2 = nullptr;
    RemoteStationListener* Listener = nullptr;
};

class TRemoteRegistrationForm : public QDialog,
                                public RemoteStationPorts,
                                public RemoteLinkState,
                                public RemoteStationMessenger,
                                public RemoteStationHost {
    Q_OBJECT
public:
    TRemoteRegistrationForm(RemoteStationLinks links, QWidget* parent = nullptr);
    ~TRemoteRegistrationForm() override;

    RemoteStationHub& Hub() { return *hub_; }
    // The ports the timing set-up window's timer and scoreboard lists show, which the port lists leave out.
    void SetSetupPorts(std::function<std::pair<int, int>()> shown) { setupPorts_ = std::move(shown); }

    // RemoteStationPorts
    void OpenRemotePort(int Station, int Port) override;
    void StartRemoteStatusTimer() override;
    void CloseRemotePorts() override;
    // RemoteLinkState
    bool SerialPortOpen() override;
    bool ListenerActive() override;
    // RemoteStationMessenger
    bool AnyStationReachable() override;
    void MessageToStations() override;
    // RemoteStationHost
    RaceType& StationRace() override;
    int32_t RaceDate() override;
    std::string RaceDescription() override;
    std::string DefaultPriceText() override;
    std::string ExtraColumnText(int CompIndex) override;
    std::vector<std::string> TeamList(int List) override;
    void DeleteCompetitor(int CompIndex) override;
    void CompetitorsChanged() override;
    bool ShowStationMessage(const std::string& StationName, const std::string& Text, std::string& Reply) override;
    void ShowMessagesLater() override;

    // Station selector n: 1, 2 the serial stations, n >= 3 the listed network station n - 2.
    void SendMessage(int n);
    void Timer1Timer();
    void UpdateSendButtons();
    void FillPortLists();
    // The address the listener listens on and its port, after the access settings were applied.
    int ListeningPort() const;

    QLabel* IPLabel;
    QTableWidget* LANGrid;
    QComboBox* ListenAddressCombo;
    QLineEdit* AllowedStationsEdit;
    QPushButton* AllowStationsButton;
    QLabel* RefusedLabel;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QPushButton* ChangeName1Button;
    QPushButton* ChangeName2Button;
    QPushButton* Send1;
    QPushButton* Send2;
    QPushButton* OKButton;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* StationBox(int station);
    void ComboChange(int station);
    void ChangeName(int station);
    void LANGridClick(int row);
    void ListenAddressChange();
    void AllowStationsClick();
    void Listen();
    void FillLANGrid();
    void ShowRefused();
    SerialByteLink* SerialLink(int station) const;
    QComboBox* PortList(int station) const;
    void ShowPendingSoon();

    RemoteStationLinks links_;
    std::unique_ptr<RemoteStationHub> hub_;
    std::map<int, QPointer<TcpStationLink>> tcpLinks_;
    std::function<std::pair<int, int>()> setupPorts_;
    bool messagesScheduled_ = false;
};
