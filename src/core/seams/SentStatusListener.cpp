/*
 * Takes the place of the sent-races list until one is installed; a change is reported and
 * otherwise dropped.
 */
#include "core/seams/SentStatusListener.h"

namespace {

class NoSentStatusListener : public SentStatusListener {
public:
    void SentStatusChanged(const RaceType&) override { ReportMissingSeam("sent-races list", "status change"); }
};

} // namespace

template <> SentStatusListener& NullSeam<SentStatusListener>() {
    static NoSentStatusListener none;
    return none;
}
