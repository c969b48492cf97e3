#pragma once
// "Serial Devices": the serial devices this computer has, each with the port numbers that are it, and the
// assignment of a device to a port number. An assignment is kept in the settings and used at once: the
// set-up window's port lists show it, and a timer or scoreboard port of that number opens on its new device.
// Created for one use.

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class TDeviceManagerForm : public QDialog {
    Q_OBJECT

public:
    explicit TDeviceManagerForm(QWidget* parent = nullptr);

    QLabel* FoundLabel;
    QListWidget* DeviceList;
    QComboBox* PortNumberList;
    QPushButton* AssignButton;
    QPushButton* CloseButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillDevices();
    void DeviceChosen();
    void AssignButtonClick();
};
