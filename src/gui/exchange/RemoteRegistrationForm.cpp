/*
 * Ties remote registration stations to one window: two on serial ports, others over the network. A
 * RemoteStationHub, owned here, keeps the connection state and gets this form as its host for race
 * data, team lists and message boxes. Network links come in through the listener's callbacks,
 * serial links through the port lists or OpenRemotePort, and SerialPortChanged tells the hub of
 * port changes. The listener is started in the constructor, so it does not depend on the window
 * being shown. Once StartRemoteStatusTimer has run, Timer1 drives the hub's status tick and
 * refreshes the grid.
 */
#include "gui/exchange/RemoteRegistrationForm.h"

#include "core/competitors/CompCommands.h"
#include "core/competitors/CompGridRows.h"
#include "core/files/TeamLists.h"
#include "core/program/HeaderPageEdit.h"
#include "core/race/HeaderPage.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/SerialPortFunctions.h"
#include "gui/exchange/MessageReceivedForm.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"
#include "platform/RemoteStationListener.h"
#include "platform/SerialByteLink.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr const char* UnableToSend = "Unable to send Message\r\rThis computer is not currently communicating with that "
                                     "connection\r(see status at the bottom of the main screen)";
constexpr int LANRows = 31;
// How long a station's message waits while another window is being answered.
constexpr int MessageRetryMs = 300;

// 9600 baud, no parity, 8 data bits, 1 stop bit. ComboChange and OpenRemotePort both open with it,
// so the two ways to a port agree.
const SerialLineSettings RemoteLine{9600, 'N', 8, 1};

QLabel* WrappedLabel(QWidget* parent, const char* name, const char* text) {
    QLabel* label = Named(new QLabel(FromCp1252(text), parent), name);
    label->setWordWrap(true);
    return label;
}

QLabel* BoldLabel(QWidget* parent, const char* name, const char* text) {
    QLabel* label = Named(new QLabel(FromCp1252(text), parent), name);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// An operator's command that fails is reported; the window stays.
template <typename F> void Guarded(F&& f) {
    // The operator's commands run through here because an exception must not pass out of a slot
    // into Qt's event loop. One not derived from std::exception would still get through.
    try {
        f();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

// "This computer's IP is : " + the last address the host name resolves to.
std::string LocalIPAddress() {
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    std::string last;
    int seen = 0;
    for (const QHostAddress& a : info.addresses()) {
        // The limit of 11 counts IPv6 addresses too, and a later IPv4 address replaces an earlier
        // one: an IPv6 address followed by IPv4 addresses A and B gives B. With no IPv4 address
        // the result is empty.
        if (++seen > 11) break;
        if (a.protocol() == QAbstractSocket::IPv4Protocol) last = ToCp1252(a.toString());
    }
    return last;
}

} // namespace

// The links are copied as plain pointers and not deleted here, so their owner must keep them alive
// longer than this form. The code here tests a link for null before calling it. The widgets are
// built before the callbacks are set, because a refused station writes to RefusedLabel.
TRemoteRegistrationForm::TRemoteRegistrationForm(RemoteStationLinks links, QWidget* parent)
    : QDialog(parent, Qt::Tool), links_(links), hub_(std::make_unique<RemoteStationHub>(*this)) {
    setObjectName(QStringLiteral("RemoteRegistrationForm"));
    setWindowTitle(QStringLiteral("Remote Registration"));
    auto* layout = new QVBoxLayout(this);

    // The network half.
    layout->addWidget(BoldLabel(this, "LANLabel", "LAN"));
    auto* lan = new QHBoxLayout;
    auto* lanText = new QVBoxLayout;
    lanText->addWidget(WrappedLabel(this, "Label7",
                                    "Any number of Remote Registration computers may be connected "
                                    "via LAN."));
    lanText->addWidget(WrappedLabel(this, "Label10",
                                    "Simply install the Velmora Remote Software onto another computer on the same "
                                    "Local Area Network. Then in the Remote Software simply set the IP of this "
                                    "computer. The IP is listed to the right."));
    lanText->addWidget(WrappedLabel(this, "Label11",
                                    "If you have problems making it work you may need your Network Administrator to "
                                    "allow access to the port used by the software (7101)."));
    auto* access = new QHBoxLayout;
    access->addWidget(Named(new QLabel(QStringLiteral("Listen on"), this), "ListenAddressLabel"));
    ListenAddressCombo = Named(new QComboBox(this), "ListenAddressCombo");
    access->addWidget(ListenAddressCombo, 1);
    lanText->addLayout(access);
    auto* allowed = new QHBoxLayout;
    allowed->addWidget(Named(new QLabel(QStringLiteral("Allowed stations"), this), "AllowedStationsLabel"));
    AllowedStationsEdit = Named(new QLineEdit(this), "AllowedStationsEdit");
    AllowedStationsEdit->setPlaceholderText(QStringLiteral("addresses, separated by commas"));
    allowed->addWidget(AllowedStationsEdit, 1);
    AllowStationsButton = Named(new QPushButton(QStringLiteral("Allow"), this), "AllowStationsButton");
    AllowStationsButton->setAutoDefault(false);
    allowed->addWidget(AllowStationsButton);
    lanText->addLayout(allowed);
    RefusedLabel = Named(new QLabel(this), "RefusedLabel");
    // Without this QLabel guesses the format and could read the text about refused stations as
    // markup.
    RefusedLabel->setTextFormat(Qt::PlainText);
    RefusedLabel->setWordWrap(true);
    lanText->addWidget(RefusedLabel);
    lan->addLayout(lanText, 1);
    auto* lanList = new QVBoxLayout;
    IPLabel = Named(new QLabel(this), "IPLabel");
    lanList->addWidget(IPLabel);
    lanList->addWidget(Named(new QLabel(QStringLiteral("LAN Connections"), this), "Label8"));
    LANGrid = Named(new QTableWidget(LANRows, 1, this), "LANGrid");
    LANGrid->horizontalHeader()->hide();
    LANGrid->verticalHeader()->hide();
    LANGrid->setColumnWidth(0, 188);
    LANGrid->verticalHeader()->setDefaultSectionSize(18);
    LANGrid->setFixedSize(210, 150);
    LANGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LANGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    LANGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // FillLANGrid writes to the item of a row without a null test, so every row needs its item
    // from the start. Row 0 is for the connection count, which leaves 30 rows for addresses.
    for (int row = 0; row < LANRows; ++row)
        LANGrid->setItem(row, 0, new QTableWidgetItem);
    lanList->addWidget(LANGrid);
    lanList->addWidget(Named(new QLabel(QStringLiteral("Click on a connection to Send a Message"), this), "Label9"));
    lan->addLayout(lanList);
    layout->addLayout(lan);

    // The serial half.
    layout->addWidget(BoldLabel(this, "SerialLabel", "Serial"));
    layout->addWidget(WrappedLabel(this, "Label1",
                                   "Up to 2 remote registration computers can be connected via Serial connection. "
                                   "Each needs it's own Serial Port and it cannot be the same port as a timer or "
                                   "scoreboard. "));
    layout->addWidget(WrappedLabel(this, "Label2",
                                   "Once the port is set the status of the connection will be displayed in the "
                                   "'status line' next to the date and time."));
    auto* boxes = new QHBoxLayout;
    // Which member a control lands in is decided by station == 1 here, but by LastSerialStation in
    // PortList and StationBox, so the two tests must keep agreeing.
    for (int station = FirstSerialStation; station <= LastSerialStation; ++station) {
        const std::string n = std::to_string(station);
        auto* box = new QGroupBox(QStringLiteral("#") + QString::number(station), this);
        box->setObjectName(FromCp1252("GroupBox" + n));
        auto* row = new QHBoxLayout(box);
        row->addWidget(new QLabel(QStringLiteral("Serial Port"), box));
        auto* list = new QComboBox(box);
        list->setObjectName(FromCp1252("ComboBox" + n));
        list->addItem(QStringLiteral("none"));
        list->installEventFilter(this);
        row->addWidget(list);
        auto* name = new QPushButton(QStringLiteral("Change Name"), box);
        name->setObjectName(FromCp1252("ChangeName" + n + "Button"));
        name->setAutoDefault(false);
        row->addWidget(name);
        auto* send = new QPushButton(QStringLiteral("Send a Message"), box);
        send->setObjectName(FromCp1252("Send" + n));
        send->setAutoDefault(false);
        send->setEnabled(false);
        row->addWidget(send);
        boxes->addWidget(box);
        (station == 1 ? GroupBox1 : GroupBox2) = box;
        (station == 1 ? ComboBox1 : ComboBox2) = list;
        (station == 1 ? ChangeName1Button : ChangeName2Button) = name;
        (station == 1 ? Send1 : Send2) = send;
        // station is captured by value because the slot runs after the loop has ended; the inner
        // lambda may capture by reference, as Guarded calls it at once. activated reports the
        // operator's own choice, so a refill by FillPortLists opens no port.
        connect(list, &QComboBox::activated, this, [this, station] { Guarded([&] { ComboChange(station); }); });
        connect(name, &QPushButton::clicked, this, [this, station] { Guarded([&] { ChangeName(station); }); });
        connect(send, &QPushButton::clicked, this, [this, station] { Guarded([&] { SendMessage(station); }); });
    }
    layout->addLayout(boxes);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    OKButton = Named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    OKButton->setDefault(true);
    bottom->addWidget(OKButton);
    bottom->addStretch();
    layout->addLayout(bottom);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(LANGrid, &QTableWidget::cellClicked, this, [this](int row, int) { Guarded([&] { LANGridClick(row); }); });
    // Listen refills this list itself. That does not emit activated, so ListenAddressChange is not
    // called from within Listen.
    connect(ListenAddressCombo, &QComboBox::activated, this, [this] { Guarded([&] { ListenAddressChange(); }); });
    connect(AllowStationsButton, &QPushButton::clicked, this, [this] { Guarded([&] { AllowStationsClick(); }); });

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    resize(640, 540);

    // FormCreate: the serial stations' links and the listener, which runs from now on.
    hub_->AttachSerial(FirstSerialStation, links_.Serial1);
    hub_->AttachSerial(LastSerialStation, links_.Serial2);
    if (links_.Listener) {
        links_.Listener->SetCallbacks(
            [this](const std::string& address, ByteLink& link) {
                // For an id of 0 no link is remembered. Other ids lead AllowStationsClick back to
                // the link it has to close, until the closed callback below erases the entry.
                const int id = hub_->ConnectionOpened(address, link);
                if (id != 0) tcpLinks_[id] = static_cast<TcpStationLink*>(&link);
                return id;
            },
            [this](int id) {
                hub_->ConnectionClosed(id);
                tcpLinks_.erase(id);
            },
            [this](const std::string&) { ShowRefused(); });
    }
    // Listen takes its address and port from the hub, so the stored settings must be there first.
    hub_->SetAccess(ReadRemoteAccessSettings());
    Listen();
    LANGrid->item(0, 0)->setText(QStringLiteral("No Connections Yet"));
}

TRemoteRegistrationForm::~TRemoteRegistrationForm() {
    Timer1->stop();
    if (links_.Listener) {
        // The callbacks go first, so that closing the listener cannot call back into a form being
        // torn down.
        links_.Listener->SetCallbacks({}, {}, {});
        links_.Listener->Close();
    }
    // The hub was given this form as its host, so it is destroyed while the form's members still
    // exist, and after the listener has stopped reporting to it.
    hub_.reset();
}

// ---- The listener and who may connect ----

void TRemoteRegistrationForm::Listen() {
    const RemoteAccessSettings& access = hub_->Access();
    ListenAddressCombo->clear();
    ListenAddressCombo->addItem(QStringLiteral("This computer only (127.0.0.1)"), QStringLiteral("127.0.0.1"));
    ListenAddressCombo->addItem(QStringLiteral("All networks"), FromCp1252(RemoteAccessSettings::AnyAddress));
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            ListenAddressCombo->addItem(a.toString(), a.toString());
    // A stored address that no adapter has at present is not among the entries: findData gives -1,
    // the address is appended and its index chosen, so the list shows the real setting.
    int chosen = ListenAddressCombo->findData(FromCp1252(access.ListenAddress));
    if (chosen < 0) {
        ListenAddressCombo->addItem(FromCp1252(access.ListenAddress), FromCp1252(access.ListenAddress));
        chosen = ListenAddressCombo->count() - 1;
    }
    ListenAddressCombo->setCurrentIndex(chosen);
    AllowedStationsEdit->setText(FromCp1252(AddressListText(access.AllowedAddresses)));
    if (links_.Listener) links_.Listener->Listen(access.ListenAddress, access.ListenPort);
}

int TRemoteRegistrationForm::ListeningPort() const {
    return links_.Listener && links_.Listener->IsListening() ? links_.Listener->Port() : 0;
}

void TRemoteRegistrationForm::ListenAddressChange() {
    RemoteAccessSettings access = hub_->Access();
    access.ListenAddress = ToCp1252(ListenAddressCombo->currentData().toString());
    // Picking the address already in use ends here, so the listener is not told to listen again
    // for nothing.
    if (access == hub_->Access()) return;
    // The hub must hold the new address before Listen runs, since Listen reads it back from there
    // and not from the list.
    hub_->SetAccess(access);
    WriteRemoteAccessSettings(access);
    Listen();
}

void TRemoteRegistrationForm::AllowStationsClick() {
    RemoteAccessSettings access = hub_->Access();
    access.AllowedAddresses = ParseAddressList(ToCp1252(AllowedStationsEdit->text()));
    hub_->SetAccess(access);
    WriteRemoteAccessSettings(access);
    // Written back from the parsed list, so the operator sees what was understood and not what was
    // typed.
    AllowedStationsEdit->setText(FromCp1252(AddressListText(access.AllowedAddresses)));
    // A station that is no longer allowed loses its connection at once.
    for (int id : hub_->ConnectionsNotAllowed()) {
        // The closed callback erases from this same map, so the iterator must not be used again
        // after Close.
        auto it = tcpLinks_.find(id);
        if (it != tcpLinks_.end() && it->second) it->second->Close();
    }
}

void TRemoteRegistrationForm::ShowRefused() {
    const std::vector<std::string>& refused = hub_->RefusedLog();
    std::string text;
    // Takes the last five entries: with 8 refused, i runs from 3 to 7; with 4 it starts at 0.
    // Comparing before subtracting keeps the unsigned size from wrapping below zero.
    for (std::size_t i = refused.size() > 5 ? refused.size() - 5 : 0; i < refused.size(); ++i)
        text += (text.empty() ? "" : ", ") + refused[i];
    RefusedLabel->setText(text.empty() ? QString() : QStringLiteral("Refused: ") + FromCp1252(text));
}

// ---- The window ----

void TRemoteRegistrationForm::showEvent(QShowEvent* event) {
    // Names, ports and connections can change while the window is hidden; OpenRemotePort and
    // CloseRemotePorts, for example, leave the lists and Send buttons as they are. So they are
    // read anew here.
    GroupBox1->setTitle(FromCp1252(RemoteSystems[FirstSerialStation].Name));
    GroupBox2->setTitle(FromCp1252(RemoteSystems[LastSerialStation].Name));
    FillPortLists();
    UpdateSendButtons();
    FillLANGrid();
    ShowRefused();
    IPLabel->setText(QStringLiteral("This computer's IP is : ") + FromCp1252(LocalIPAddress()));
    QDialog::showEvent(event);
    ComboBox1->setFocus();
}

bool TRemoteRegistrationForm::eventFilter(QObject* watched, QEvent* event) {
    // The port lists take no typed keys: a port is only picked from the opened list.
    if ((watched == ComboBox1 || watched == ComboBox2) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt+Down opens the list and passes, while Down alone is swallowed: it would step to the
        // next port and, through activated, open it at once.
        const bool opens = key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
                           (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        const bool moves = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape ||
                           key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!opens && !moves) return true;
    }
    if ((watched == ComboBox1 || watched == ComboBox2) && event->type() == QEvent::FocusOut) FillPortLists();
    return QDialog::eventFilter(watched, event);
}

QComboBox* TRemoteRegistrationForm::PortList(int station) const {
    return station == LastSerialStation ? ComboBox2 : ComboBox1;
}

SerialByteLink* TRemoteRegistrationForm::SerialLink(int station) const {
    return station == LastSerialStation ? links_.Serial2 : links_.Serial1;
}

QGroupBox* TRemoteRegistrationForm::StationBox(int station) {
    return station == LastSerialStation ? GroupBox2 : GroupBox1;
}

void TRemoteRegistrationForm::FillPortLists() {
    const std::pair<int, int> shown = setupPorts_ ? setupPorts_() : std::pair<int, int>{0, 0};
    for (int station = FirstSerialStation; station <= LastSerialStation; ++station) {
        QComboBox* list = PortList(station);
        const int port = RemoteSystems[station].Port;
        const QString current = port == 0 ? QStringLiteral("none") : QString::number(port);
        QSignalBlocker quiet(list);
        list->clear();
        for (const std::string& item : RemotePortChoices(station, shown.first, shown.second))
            list->addItem(FromCp1252(item));
        // The list keeps showing the station's port even when it is no choice now.
        if (list->findText(current) < 0) list->addItem(current);
        list->setCurrentIndex(list->findText(current));
    }
}

void TRemoteRegistrationForm::UpdateSendButtons() {
    // A chosen port is not enough: the list can show a number while that port is not open, and
    // then the button stays grey.
    Send1->setEnabled(ComboBox1->currentText() != QStringLiteral("none") && hub_->SerialOpen(FirstSerialStation));
    Send2->setEnabled(ComboBox2->currentText() != QStringLiteral("none") && hub_->SerialOpen(LastSerialStation));
}

void TRemoteRegistrationForm::ComboChange(int station) {
    SerialByteLink* link = SerialLink(station);
    // The old port is closed and the hub told before a new one is tried, so the hub learns that
    // the former connection has ended even if no new port opens.
    if (link) link->Close();
    hub_->SerialPortChanged(station);
    ChooseRemotePort(station, ToCp1252(PortList(station)->currentText()),
                     [link](int port) { return link && link->Open(port, RemoteLine); });
    // Told a second time, because the link may now be open on another port. UpdateSendButtons has
    // to come after this, as it asks the hub.
    hub_->SerialPortChanged(station);
    UpdateSendButtons();
}

void TRemoteRegistrationForm::ChangeName(int station) {
    QGroupBox* box = StationBox(station);
    std::string name = ToCp1252(box->title());
    const std::string fallback = name;
    // On cancel the title's text is put back, whatever InputLine left in the variable, so the box
    // keeps its name.
    if (!Prompt().InputLine("Name for Remote System", "Name for Remote System " + std::to_string(station), name))
        name = fallback;
    RemoteSystems[station].Name = name;
    box->setTitle(FromCp1252(RemoteSystems[station].Name));
}

void TRemoteRegistrationForm::FillLANGrid() {
    const std::vector<LANConnection>& listed = hub_->LANConnections();
    // With 2 connections, row 0 reads 2 Connections, rows 1 and 2 hold their addresses and the
    // others are blanked, which clears stations that have left. The loop ends at LANRows, so a
    // station past the thirtieth would have no row.
    const int count = hub_->LANCount();
    LANGrid->item(0, 0)->setText(count == 0   ? QStringLiteral("No Connections Yet")
                                 : count == 1 ? QStringLiteral("1 Connection")
                                              : QString::number(count) + QStringLiteral(" Connections"));
    for (int row = 1; row < LANRows; ++row)
        LANGrid->item(row, 0)->setText(row <= count ? FromCp1252(listed[static_cast<std::size_t>(row - 1)].IP)
                                                    : QString());
}

void TRemoteRegistrationForm::LANGridClick(int row) {
    // The serial stations take numbers 1 and 2, so grid row 1 is station 3 and row 2 is station 4.
    // Clicks on the count row or on a blank row do nothing.
    if (row >= 1 && row <= hub_->LANCount()) SendMessage(row + 2);
}

void TRemoteRegistrationForm::SendMessage(int n) {
    // Asked before the prompt, so the operator does not type a message that cannot go out.
    if (!hub_->Reachable(n)) {
        ShowWarning(UnableToSend);
        return;
    }
    std::string text;
    if (!Prompt().InputLine("Send a Message to Remote Registration", "Message to send", text) || text.empty()) return;
    hub_->SendTypedMessage(n, text);
}

// Not run through Guarded: a failure that came back at each tick would put up an error box every
// second.
void TRemoteRegistrationForm::Timer1Timer() {
    try {
        hub_->StatusTick();
        FillLANGrid();
    } catch (const std::exception&) {
        // The next tick tries again; a status message is no reason to stop the program.
    }
}

// ---- RemoteStationPorts ----

void TRemoteRegistrationForm::OpenRemotePort(int Station, int Port) {
    SerialByteLink* link = SerialLink(Station);
    if (!link) return;
    link->Open(Port, RemoteLine);
    hub_->SerialPortChanged(Station);
}

void TRemoteRegistrationForm::StartRemoteStatusTimer() {
    Timer1->start();
}

void TRemoteRegistrationForm::CloseRemotePorts() {
    for (int station = FirstSerialStation; station <= LastSerialStation; ++station) {
        if (SerialByteLink* link = SerialLink(station)) link->Close();
        // RemoteSystems keeps its port numbers, so the lists go on showing them after the ports
        // are closed.
        hub_->SerialPortChanged(station);
    }
}

// ---- RemoteLinkState ----

bool TRemoteRegistrationForm::SerialPortOpen() {
    return hub_->SerialOpen(FirstSerialStation);
}

bool TRemoteRegistrationForm::ListenerActive() {
    return links_.Listener && links_.Listener->IsListening();
}

// ---- RemoteStationMessenger ----

bool TRemoteRegistrationForm::AnyStationReachable() {
    // The button is offered while a station can come: a serial port is open or the listener runs.
    return hub_->SerialOpen(FirstSerialStation) || hub_->SerialOpen(LastSerialStation) || ListenerActive();
}

void TRemoteRegistrationForm::MessageToStations() {
    // AnyStationReachable can be true with just the listener running and no station connected, so
    // the hub is asked here whether there is one to reach.
    if (!hub_->AnyReachable()) {
        ShowWarning(UnableToSend);
        return;
    }
    std::string text;
    if (!Prompt().InputLine("Send a Message to Remote Registration", "Message to send", text) || text.empty()) return;
    hub_->SendTypedMessageToAll(text);
}

// ---- RemoteStationHost ----

RaceType& TRemoteRegistrationForm::StationRace() {
    return Race;
}

int32_t TRemoteRegistrationForm::RaceDate() {
    return Race.HeaderPage.RaceDate;
}

std::string TRemoteRegistrationForm::RaceDescription() {
    return Race.HeaderPage.RaceDescription;
}

std::string TRemoteRegistrationForm::DefaultPriceText() {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::DefaultPriceText();
}

std::string TRemoteRegistrationForm::ExtraColumnText(int CompIndex) {
    return TrimBlanks(CompGridRowText(Race, CompIndex, false)[CompGridCols - 1]);
}

std::vector<std::string> TRemoteRegistrationForm::TeamList(int List) {
    // 1 is the family list, 2 the shop list, and any other number gives the club list. The caller
    // gets a copy, so changing it leaves TeamLists alone.
    return List == 1 ? TeamLists.Family : List == 2 ? TeamLists.Shop : TeamLists.Club;
}

void TRemoteRegistrationForm::DeleteCompetitor(int CompIndex) {
    DeleteComp(Race, CompIndex);
}

void TRemoteRegistrationForm::CompetitorsChanged() {
    SetNeedsToBeSent(Race);
}

bool TRemoteRegistrationForm::ShowStationMessage(const std::string& StationName, const std::string& Text,
                                                 std::string& Reply) {
    // The box must appear over a window that is on screen, so this form's own parent takes its
    // place while the form is hidden.
    TMessageReceivedForm form(FromCp1252(StationName), FromCp1252(Text), this->isVisible() ? this : parentWidget());
    const bool ok = form.exec() == QDialog::Accepted;
    // Filled even when the operator cancels; the return value tells which way the box was closed.
    Reply = ToCp1252(form.Reply());
    return ok;
}

void TRemoteRegistrationForm::ShowMessagesLater() {
    // Messages that come before the pending pass has run join it, so three arrivals start one
    // chain of timers and not three.
    if (messagesScheduled_) return;
    messagesScheduled_ = true;
    // The zero delay lets the current call return before a modal box starts its own event loop.
    // Passing this as context drops the call if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { ShowPendingSoon(); });
}

void TRemoteRegistrationForm::ShowPendingSoon() {
    // A station's message waits while the operator answers another window, so that windows never stack.
    if (QApplication::activeModalWidget()) {
        // messagesScheduled_ stays set during the wait, so this retry every 300 ms remains the one
        // chain running.
        QTimer::singleShot(MessageRetryMs, this, [this] { ShowPendingSoon(); });
        return;
    }
    // Cleared before the messages are shown: one arriving while a box is open must be able to plan
    // a further pass, which then waits for that box to close.
    messagesScheduled_ = false;
    Guarded([this] { hub_->ShowPendingMessages(); });
}
