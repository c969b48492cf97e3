/*
 * Null objects for the three units that start-up and shut-down drive. Their methods return
 * nothing, so a caller cannot tell that a step was skipped; the report is the only trace.
 */
#include "core/seams/ProgramUnits.h"

namespace {

class NoLiveResultsSender : public LiveResultsSender {
public:
    void ClearLiveResultsBusyFlags() override { Missing("busy flags"); }
    void ResetLiveResultsChangeCheck() override { Missing("change check"); }
    // Start and stop share one text, and a text is reported once per seam, so a LiveResultsPause
    // without a sender leaves one line, not two.
    void StartLiveResultsTimers() override { Missing("timers"); }
    void StopLiveResultsTimers() override { Missing("timers"); }

private:
    static void Missing(const char* what) { ReportMissingSeam("live-results sender", what); }
};

class NoMappedImport : public MappedImport {
public:
    void SetImportFolder() override { ReportMissingSeam("import with column mapping", "folder"); }
};

class NoResultsServerExchange : public ResultsServerExchange {
public:
    void StartUpgradeProgram() override { ReportMissingSeam("results-server exchange", "upgrade"); }
};

} // namespace

template <> LiveResultsSender& NullSeam<LiveResultsSender>() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // usable between calls.
    static NoLiveResultsSender none;
    return none;
}

template <> MappedImport& NullSeam<MappedImport>() {
    static NoMappedImport none;
    return none;
}

template <> ResultsServerExchange& NullSeam<ResultsServerExchange>() {
    static NoResultsServerExchange none;
    return none;
}
