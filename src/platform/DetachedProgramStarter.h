#pragma once
// Starting another program detached from this one (the upgrade program at shut-down).

#include "core/seams/ProgramStarter.h"

class DetachedProgramStarter : public ProgramStarter {
public:
    bool Start(const std::string& Program, const std::vector<std::string>& Arguments,
               const std::string& Folder) override;
};
