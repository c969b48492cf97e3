/*
 * Joins seam and text into a key kept for the whole run; a mutex lets several threads report at
 * once.
 */
#include "core/seams/Installed.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

void ReportMissingSeam(const char* seam, const char* what) {
    static std::mutex guard;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(guard);
    if (!reported.insert(std::string(seam) + what).second) return;
    std::fprintf(stderr, "Velmora: no %s is installed (%s)\n", seam, what);
}
