#pragma once
// A repeatable racer database of any size: unique IDs, names built from common syllables (so that short
// prefixes match many racers and long ones few), one racer in 25 with chips, one in 150 a pacesetter.
// The records are written in a shuffled order, as years of updates leave them.

#include "core/racers/RacerDatabase.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

inline std::vector<DBCompType> GenerateRacers(int count, unsigned seed = 20151216) {
    static const std::array<const char*, 24> syllables = {"ba",  "ker", "son", "mi",  "th",  "an", "der", "ro",
                                                          "lee", "wil", "ha",  "ri",  "ton", "mo", "ore", "cla",
                                                          "rk",  "jo",  "nes", "bro", "wn",  "ga", "ll",  "ey"};
    static const std::array<const char*, 16> firsts = {"John",  "Mary", "Anna", "Peter", "Luke", "Emma",
                                                       "Sarah", "Tom",  "Kate", "Paul",  "Jane", "Mark",
                                                       "Lucy",  "Adam", "Ruth", "Nick"};
    std::mt19937 rng(seed);
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<DBCompType> racers;
    racers.reserve(static_cast<std::size_t>(count));
    for (int n : order) {
        DBCompType r;
        r.ID = std::to_string(10000000 + n * 7 % 90000000);
        std::string last;
        int parts = 2 + static_cast<int>(rng() % 3);
        for (int p = 0; p < parts; ++p)
            last += syllables[rng() % syllables.size()];
        last[0] = static_cast<char>(last[0] - 'a' + 'A');
        r.LastName = last;
        r.FirstName = firsts[rng() % firsts.size()];
        r.Sex = rng() % 2 ? 'M' : 'F';
        r.Birthdate = 19400101 + static_cast<int32_t>(rng() % 70) * 10000 + static_cast<int32_t>(rng() % 12) * 100;
        r.Zip = std::to_string(10000 + rng() % 89999);
        r.Discipline = 'A';
        if (n % 25 == 0) r.ChipIDs[1] = "CH" + std::to_string(n);
        if (n % 150 == 0) r.PacesetterHC[2] = static_cast<int32_t>(rng() % 3000);
        racers.push_back(r);
    }
    return racers;
}

inline void WriteRacerFile(const std::string& path, const std::vector<DBCompType>& racers) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& r : racers) {
        DBRecordBytes b = EncodeDBComp(r);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
}
