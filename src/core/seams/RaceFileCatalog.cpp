/*
 * Answers for the race-file catalog until one is installed: the description is reported and counts
 * as having no file.
 */
#include "core/seams/RaceFileCatalog.h"

namespace {

class NoRaceFiles : public RaceFileCatalog {
public:
    bool RaceFileOfDescriptionExists(const std::string& Description, int32_t) override {
        ReportMissingSeam("race-file catalog", Description.c_str());
        return false;
    }
};

} // namespace

template <> RaceFileCatalog& NullSeam<RaceFileCatalog>() {
    static NoRaceFiles none;
    return none;
}
