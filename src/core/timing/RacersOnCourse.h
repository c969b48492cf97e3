#pragma once
// Whether a racer is on course on the timing screen that shows: until he finishes, his bib and times are the
// screen's, and the competitor editor leaves them alone. The program installs the timing screens.

#include "core/seams/Installed.h"

#include <string>

class RacersOnCourse {
public:
    virtual ~RacersOnCourse() = default;
    virtual bool BibOnCourse(const std::string& Bib) = 0;
};
template <> RacersOnCourse& NullSeam<RacersOnCourse>();
