#pragma once
// Told when a race's sent status changed without the operator choosing it (a competitor of a sent race
// changed): the sent-races list follows. The program installs the list's window.

#include "core/seams/Installed.h"

struct RaceType;

class SentStatusListener {
public:
    virtual ~SentStatusListener() = default;
    virtual void SentStatusChanged(const RaceType& race) = 0;
};
template <> SentStatusListener& NullSeam<SentStatusListener>();
