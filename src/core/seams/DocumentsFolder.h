#pragma once
// The user's documents folder, which the data folder's default value names. The platform answers it.

#include "core/seams/Installed.h"

#include <string>

class DocumentsFolder {
public:
    virtual ~DocumentsFolder() = default;
    // The folder in the system's file-name encoding; "" when the system cannot say.
    virtual std::string DocumentsFolderPath() = 0;
};
template <> DocumentsFolder& NullSeam<DocumentsFolder>();
