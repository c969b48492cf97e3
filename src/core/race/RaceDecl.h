#pragma once
// The race records by name only, for headers that take them by reference: their users include Race.h, and a
// change of the race record rebuilds only them.

struct RaceType;
struct CompType;
struct RunType;
