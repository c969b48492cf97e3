#pragma once
// Starting another program (the upgrade program at shut-down).

#include "core/seams/Installed.h"

#include <string>
#include <vector>

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts Program with Arguments in the working folder Folder, detached from this process. False when it
    // could not be started.
    virtual bool Start(const std::string& Program, const std::vector<std::string>& Arguments,
                       const std::string& Folder) = 0;
};
template <> ProgramStarter& NullSeam<ProgramStarter>();

inline ProgramStarter& Starter() {
    return Installed<ProgramStarter>::Get();
}
