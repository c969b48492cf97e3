#pragma once
// The set-up window's impulse list: one row per impulse that arrived while no timing screen was open, and
// every elapsed time of the ALGE TdC4000/8000, which the timing screens take from here. It keeps its own
// de-bounce memory, separate from the queue's. The window only shows these rows.

#include "core/race/Checked.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int ImpulseGridColumns = 6;

class ImpulseGrid {
public:
    using Row = std::array<std::string, ImpulseGridColumns>;

    ImpulseGrid() { Initialize(); }

    // The header row and one empty row, sequence 0, de-bounce memory cleared.
    void Initialize();

    // Adds the row of one impulse. Both inputs 0 adds nothing. A single input of 1000 or more is the
    // elapsed time of bib (input - 1000). computerTod is the computer's time of day in ms.
    void AddImpulse(int32_t singleInput, int32_t dualInput, int32_t tod, const std::string& bib, int32_t startDelay,
                    int32_t finishDelay, int32_t computerTod);

    // Writes what became of the impulse of row number seq into its action column. Only a row the list
    // numbered (seq 1 or more) is touched.
    void SetTimeAction(int32_t seq, const std::string& action);

    // The next elapsed-time row for a timing screen (raceType 1 single course or race of champions,
    // 2 dual course) after row number seq; marks it "used". seq is updated as the screens expect.
    bool TakeElapsed(int raceType, int32_t& seq, int32_t& channel, int32_t& ttime, int32_t& stime);

    int RowCount() const { return static_cast<int>(Rows.size()); }
    const std::string& Cell(int col, int row) const { return Rows.at(static_cast<std::size_t>(row))[col]; }

    std::vector<Row> Rows; // row 0 is the header
    int32_t TimeSequence = 0;
    // Elements 0, 1: single-course inputs 1, 2; elements 2..5: dual-course inputs 1..4.
    Array1<int32_t, 0, 5> LastTimeReceived{};

private:
    int32_t RowNumber(int row) const;
    std::string& Action(int row) { return Rows[static_cast<std::size_t>(row)][3]; }
    void Debounce(int element, int32_t tod, int32_t delay, std::string& action, bool replace);
};
