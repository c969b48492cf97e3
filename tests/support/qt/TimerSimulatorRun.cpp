/*
 * Hands the script to a separate simulator process through a temporary file and judges the run by
 * how that process ends.
 */
#include "support/qt/TimerSimulatorRun.h"

#include <QProcess>
#include <QTemporaryFile>

bool RunTimerSimulator(int type, const QString& device, const std::string& script, QString& errors) {
    QTemporaryFile file;
    if (!file.open()) return false;
    file.write(script.c_str());
    // The child opens the file by name, so buffered bytes must be written out first.
    file.flush();
    QProcess sim;
    sim.start(VELMORA_TIMER_SIMULATOR,
              {"--type", QString::number(type), "--device", device, "--script", file.fileName()});
    bool ok = sim.waitForFinished(10000) && sim.exitStatus() == QProcess::NormalExit && sim.exitCode() == 0;
    errors = QString::fromLocal8Bit(sim.readAllStandardError());
    return ok;
}
