/*
 * Defines the one list of series names that the program shares.
 */
#include "core/files/SeriesNames.h"

SeriesNameListType SeriesNameList;
