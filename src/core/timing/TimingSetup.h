#pragma once
// The timing set-up and test window as logic: the start-up initialisation from the settings, the delay
// edits, the options button of each timer type (the timer-printer options, the ALGE S4 baud change, the
// key-pad options), and the input-mapping dialog. The links behind the controls are the port handling's.

#include "core/timing/TimerPorts.h"

#include <string>
#include <vector>

inline constexpr const char* DelayRangeText = "Must be withing the range 0.1 to 59.9 seconds";
constexpr int32_t DefaultDelayMs = 2500;
constexpr int32_t ShortestDelayMs = 100;
constexpr int32_t LongestDelayMs = 59900;

class TimingSetup {
public:
    TimingSetup(TimingDevice& device, TimerPorts& ports) : dev_(device), ports_(ports) {}

    // Once, when the main window is first shown, after the settings were copied into the live copy.
    void Initialize();

    // Leaving a delay edit: which is 1 (start) or 2 (finish); text is what the edit holds and is replaced
    // by what it shows afterwards.
    void DelayExit(int which, std::string& text);

    // The options button, by timer type: the timer-printer options and the key-pad options show modally.
    void PTBOptionsButtonClick();

    // ---- The timer-printer options window ----

    void ClearMemoryClick();
    // Hour and minute as typed; false, after the error naming the field, when either is out of range.
    bool SendTimeClick(const std::string& hour, const std::string& minute);

private:
    void ChangeS4BaudRate();
    void WriteToTimer(const std::string& text);
    void RestorePort(uint8_t& port, uint8_t& oldPort, uint8_t& storedPort, uint8_t& storedOld, const char* what);

    TimingDevice& dev_;
    TimerPorts& ports_;
};

// The input-mapping dialog: the rows of the chosen timer and the choices of each tab.
class InputMappingDialog {
public:
    explicit InputMappingDialog(const TimingDataType& timing);

    std::string Caption;
    int MaxInputs = 0;
    std::vector<std::string> InputNames; // MaxInputs names
    TimerMappingType Map;
    // The second pair of column headings shows from 9 inputs on.
    bool SecondHeadings() const { return MaxInputs >= 9; }

    // The items of each row's list on tab 1 (single course) or 2 (dual course).
    static std::vector<std::string> Items(int tab);
    // A row's list changed by the operator.
    void Choose(int tab, int row, int item);
    // OK: the mapping into the live copy and the settings, which are saved.
    void OK(TimingDataType& timing) const;
};
