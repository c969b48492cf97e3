/*
 * Fallback used when no documents folder is installed: it reports the missing seam and returns an
 * empty path.
 */
#include "core/seams/DocumentsFolder.h"

namespace {

class NoDocumentsFolder : public DocumentsFolder {
public:
    std::string DocumentsFolderPath() override {
        ReportMissingSeam("documents folder", "path");
        return "";
    }
};

} // namespace

template <> DocumentsFolder& NullSeam<DocumentsFolder>() {
    static NoDocumentsFolder none;
    return none;
}
