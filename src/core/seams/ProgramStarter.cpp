/*
 * Answers Starter() until an implementation is installed: the program's name is reported and false
 * tells the caller that nothing was started.
 */
#include "core/seams/ProgramStarter.h"

namespace {

class NullProgramStarter : public ProgramStarter {
public:
    bool Start(const std::string& Program, const std::vector<std::string>&, const std::string&) override {
        ReportMissingSeam("program starter", Program.c_str());
        return false;
    }
};

} // namespace

template <> ProgramStarter& NullSeam<ProgramStarter>() {
    static NullProgramStarter none;
    return none;
}
