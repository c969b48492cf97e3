/*
 * Draws from one shared generator, which gives the same default sequence at every start unless
 * Randomize runs first.
 */
#include "core/race/Random.h"

#include <array>

namespace {
std::mt19937 Generator;
}

std::mt19937& RandomGenerator() {
    return Generator;
}

void Randomize() {
    std::random_device device;
    std::array<std::uint32_t, 8> words{};
    for (auto& w : words)
        w = device();
    std::seed_seq seed(words.begin(), words.end());
    Generator.seed(seed);
}

int32_t RandomInt(int32_t range) {
    // Range 0 would mean bounds 0 to -1, which the distribution does not allow.
    if (range < 1) return 0;
    return std::uniform_int_distribution<int32_t>(0, range - 1)(Generator);
}
