#pragma once
// A documents folder of the tests: the path it is given ("" for a system that cannot say).
#include "core/seams/DocumentsFolder.h"

#include <string>

class FixedDocumentsFolder : public DocumentsFolder {
public:
    explicit FixedDocumentsFolder(std::string path = "") : Path(std::move(path)) {}
    std::string DocumentsFolderPath() override { return Path; }
    std::string Path;
};

// Installs a fixed documents folder for the life of a scope and puts the previous one back.
class ScopedDocumentsFolder {
public:
    explicit ScopedDocumentsFolder(std::string path = "") : folder_(std::move(path)), install_(folder_) {}
    FixedDocumentsFolder* operator->() { return &folder_; }

private:
    FixedDocumentsFolder folder_;
    ScopedInstall<DocumentsFolder> install_;
};
