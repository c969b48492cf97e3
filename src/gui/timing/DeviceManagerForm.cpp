/*
 * The devices that PortMap finds are listed with their port numbers, and one of them can be given
 * another number. Each row keeps its device name under Qt::UserRole, and choosing and assigning
 * work from that name, not from the visible text. A successful assignment is stored through
 * PortMap, then reported to DevicePorts, and then the list is built again. An index in the port
 * box plus FirstSerialPort is the port number.
 */
#include "gui/timing/DeviceManagerForm.h"

#include "core/seams/Prompter.h"
#include "core/seams/SerialPortMap.h"
#include "core/timing/DeviceLayer.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Two names are the same device when they lead to the same file: a stable name and the name it points to.
bool SameDevice(const QString& a, const QString& b) {
    // Equal names match without a look at the file system, so this also holds for a device that is
    // unplugged.
    if (a == b) return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath follows symbolic links and is empty for a path that does not exist.
    // Without the test for empty, two absent devices would count as the same one.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// An empty string when no row is current, which both callers take as nothing to do.
QString DeviceOf(QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// The port numbers that are this device, lowest first.
std::vector<int> PortsOf(const QString& device) {
    std::vector<int> ports;
    // Several numbers can lead to one device, so the search goes on after the first match.
    for (int n = FirstSerialPort; n <= LastSerialPort; ++n)
        if (SameDevice(device, FromFileName(PortMap().DevicePath(n)))) ports.push_back(n);
    return ports;
}

} // namespace

TDeviceManagerForm::TDeviceManagerForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DeviceManagerForm"));
    setWindowTitle(QStringLiteral("Serial Devices"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    FoundLabel = Named(new QLabel(this), "FoundLabel");
    layout->addWidget(FoundLabel);
    DeviceList = Named(new QListWidget(this), "DeviceList");
    layout->addWidget(DeviceList);

    auto* assign = new QHBoxLayout;
    auto* portCaption = new QLabel(QStringLiteral("&Port number"), this);
    assign->addWidget(portCaption);
    PortNumberList = Named(new QComboBox(this), "PortNumberList");
    for (int n = FirstSerialPort; n <= LastSerialPort; ++n)
        PortNumberList->addItem(QString::number(n));
    portCaption->setBuddy(PortNumberList);
    assign->addWidget(PortNumberList);
    AssignButton = Named(new QPushButton(QStringLiteral("&Assign"), this), "AssignButton");
    AssignButton->setDefault(true);
    assign->addWidget(AssignButton);
    assign->addStretch();
    layout->addLayout(assign);
    layout->addWidget(new QLabel(
        QStringLiteral("The port number is this device from now on, in the port lists and at every later start."),
        this));
    CloseButton = Named(new QPushButton(QStringLiteral("Close"), this), "CloseButton");
    // Keeps Close from becoming the default button when it has the focus, so that Enter stays with
    // Assign.
    CloseButton->setAutoDefault(false);
    layout->addWidget(CloseButton, 0, Qt::AlignRight);

    connect(DeviceList, &QListWidget::currentRowChanged, this, Guarded([this] { DeviceChosen(); }));
    connect(AssignButton, &QPushButton::clicked, this, Guarded([this] { AssignButtonClick(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    // Comes after the connections: selecting a row in FillDevices runs DeviceChosen, which sets
    // the port box for the first device.
    FillDevices();
}

void TDeviceManagerForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    DeviceList->setFocus();
}

void TDeviceManagerForm::FillDevices() {
    // Read before clear, which loses the current row. An empty list gives -1, raised here to 0.
    const int row = std::max(0, DeviceList->currentRow());
    DeviceList->clear();
    const std::vector<std::string> devices = PortMap().DevicesFound();
    FoundLabel->setText(devices.empty() ? QStringLiteral("No serial devices were found.")
                                        : QStringLiteral("Serial devices found on this computer:"));
    for (const std::string& name : devices) {
        const QString device = FromFileName(name);
        QStringList ports;
        for (int n : PortsOf(device))
            ports << QString::number(n);
        // A device that is ports 3 and 5 gets "   = port 3, 5" after its name; one without a port
        // shows its name alone.
        const QString text = ports.isEmpty() ? device : device + QStringLiteral("   = port ") + ports.join(u", ");
        auto* item = new QListWidgetItem(text, DeviceList);
        item->setData(Qt::UserRole, device);
    }
    AssignButton->setEnabled(!devices.empty());
    PortNumberList->setEnabled(!devices.empty());
    // Returns to the same row, or to the last one if the list became shorter: row 4 with three
    // devices left becomes row 2.
    if (!devices.empty()) DeviceList->setCurrentRow(std::min(row, DeviceList->count() - 1));
}

void TDeviceManagerForm::DeviceChosen() {
    // The list starts at the port the device already is, if any.
    const QString device = DeviceOf(DeviceList->currentItem());
    if (device.isEmpty()) return;
    // The lowest number is taken when the device has several. Without any, the box keeps its last
    // choice.
    if (const std::vector<int> ports = PortsOf(device); !ports.empty())
        PortNumberList->setCurrentIndex(ports.front() - FirstSerialPort);
}

void TDeviceManagerForm::AssignButtonClick() {
    const QString device = DeviceOf(DeviceList->currentItem());
    if (device.isEmpty()) return;
    const int port = PortNumberList->currentIndex() + FirstSerialPort;
    // When storing fails, DevicePorts is not told and the list stays as it was.
    if (!PortMap().AssignDevice(port, ToFileName(device))) {
        ShowError("The device for serial port " + std::to_string(port) + " could not be stored");
        return;
    }
    DevicePorts.PortDeviceAssigned(port);
    // Rebuilding selects the row again, so the port box goes to the device's lowest number, which
    // need not be the one just assigned.
    FillDevices();
}
