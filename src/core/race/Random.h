#pragma once
// The program's one random number generator (live-results ids, request tokens, the random sort). It is seeded
// once at start-up from the system's entropy source, so two programs started in the same second differ.

#include <cstdint>
#include <random>

std::mt19937& RandomGenerator();

// Seeds the generator from std::random_device. Start-up calls it once.
void Randomize();

// A number from 0 to range - 1; 0 when range < 1.
int32_t RandomInt(int32_t range);
