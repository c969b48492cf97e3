#pragma once
// Every command, tick and slot runs inside a guard: an exception becomes the command's error message and
// the program carries on with what it had. Nothing that throws reaches Qt's event loop.

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

// Shows the failure as an error; a failure met while one is already on screen is not shown again.
void ReportCommandFailure(const char* what) noexcept;

// Runs the command; what it throws goes to report as its message.
template <class F, class R> void RunReporting(F&& command, R&& report) noexcept {
    try {
        command();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("Unknown error");
    }
}

template <class F> void RunGuarded(F&& command) noexcept {
    RunReporting(command, ReportCommandFailure);
}

// Calls the command with the arguments when it takes them, else without.
template <class F, class... A> void CallWithWanted(F& command, A&&... args) {
    if constexpr (std::is_invocable_v<F&, A...>)
        command(std::forward<A>(args)...);
    else
        command();
}

// The slot form: takes the signal's arguments the command wants, or none. The constraint lets Qt find, by
// trying, how many of the signal's arguments the command takes.
template <class F> auto Guarded(F command) {
    return [command = std::move(command)]<class... A>(
               A && ... args) mutable -> void requires std::is_invocable_v<F&, A...> || std::is_invocable_v<F&> {
        RunGuarded([&] { CallWithWanted(command, std::forward<A>(args)...); });
    };
}

// A timer's tick: a failure is reported once, not on every tick that meets it again; the ticks go on.
class TickGuard {
public:
    template <class F> void Run(F&& tick) noexcept {
        RunReporting(tick, [this](const char* what) { Report(what); });
    }

private:
    void Report(const char* what) noexcept;
    std::string reported_;
};

// The slot form of a timer's tick.
template <class F> auto GuardedTick(F tick) {
    return [tick = std::move(tick), guard = TickGuard()]() mutable { guard.Run(tick); };
}
