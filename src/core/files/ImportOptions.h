#pragma once
// The choices of the column-mapped import, kept in the settings for the next import.

#include <cstdint>
#include <string>
#include <vector>

struct ImportType {
    int32_t Delimiter = 0;
    int32_t LinesToIgnore = 0;
    int32_t Overwrite = 0;
    std::vector<std::string> ColumnUse;
    bool operator==(const ImportType&) const = default;
};
