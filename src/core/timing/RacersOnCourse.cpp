#include "core/timing/RacersOnCourse.h"

namespace {

// Without a timing screen nobody is on course.
class NoRacersOnCourse : public RacersOnCourse {
public:
    bool BibOnCourse(const std::string&) override { return false; }
};

} // namespace

template <> RacersOnCourse& NullSeam<RacersOnCourse>() {
    static NoRacersOnCourse none;
    return none;
}
