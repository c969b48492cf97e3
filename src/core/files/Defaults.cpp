#include "core/files/Defaults.h"

#include "core/race/TextAndTime.h"

DefaultsType Defaults;

std::string DefaultPriceText() {
    return FormatScaled(Defaults.DefaultPrice, 0, 2);
}
