/*
 * Holds the global table of sent races and gives checked access to its rows, numbered from 1.
 */
#include "exchange/SentRaces.h"

SentRacesType SentRaces;

SentRaceRow& SentRacesType::Row(int r) {
    // Shares the const overload's range check; casting const away is allowed because this object
    // is not const here.
    return const_cast<SentRaceRow&>(static_cast<const SentRacesType&>(*this).Row(r));
}

const SentRaceRow& SentRacesType::Row(int r) const {
    // RowCount() is one more than the last valid row, so it is refused too.
    if (r < 1 || r >= RowCount())
        throw RangeError("Sent-races row " + std::to_string(r) + " outside 1.." + std::to_string(RowCount() - 1));
    return Rows[static_cast<std::size_t>(r - 1)];
}

void ClearSentRaces() {
    SentRaces = SentRacesType{};
}
