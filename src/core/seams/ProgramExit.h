#pragma once
// The end of the program's message loop with an exit code, without the shut-down (which has run or is not
// wanted). The program entry installs the application's exit.

#include "core/seams/Installed.h"

class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    virtual void EndProgram(int code) = 0;
};
template <> ProgramExit& NullSeam<ProgramExit>();
