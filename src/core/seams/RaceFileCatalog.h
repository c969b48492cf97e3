#pragma once
// Whether the data folder already holds the race file of a race description (on the race's date). The run
// pool asks it when it numbers the day's default description; the race-file unit answers from the data folder.

#include "core/seams/Installed.h"

#include <cstdint>
#include <string>

class RaceFileCatalog {
public:
    virtual ~RaceFileCatalog() = default;
    virtual bool RaceFileOfDescriptionExists(const std::string& Description, int32_t RaceDate) = 0;
};
template <> RaceFileCatalog& NullSeam<RaceFileCatalog>();
