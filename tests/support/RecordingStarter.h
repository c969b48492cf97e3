#pragma once
// A program starter that records what it was asked to start, for tests.

#include "core/seams/ProgramStarter.h"

#include <string>
#include <vector>

class RecordingStarter : public ProgramStarter {
public:
    struct Started {
        std::string Program;
        std::vector<std::string> Arguments;
        std::string Folder;
    };
    bool Start(const std::string& Program, const std::vector<std::string>& Arguments,
               const std::string& Folder) override {
        Starts.push_back({Program, Arguments, Folder});
        return true;
    }
    std::vector<Started> Starts;
};
