// Runs a fuzz target without libFuzzer: every file of the corpus folder given on the command line, then a
// fixed, repeatable set of mutated and random inputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path dir(argv[i]);
        // Arguments that are not folders are skipped without a message, so a run with no usable
        // folder goes on with random inputs alone.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    for (const auto& s : seeds)
        LLVMFuzzerTestOneInput(s.data(), s.size());

    // A constant seed gives the same number sequence in each run. Which corpus file a number picks
    // also depends on the order in which the folders list their files.
    std::mt19937 rng(20151216);
    std::vector<uint8_t> buf;
    for (int round = 0; round < 20000; ++round) {
        // Even rounds put 1 to 4 edits on a copy of a corpus file; odd rounds, and every round
        // when there is no corpus, use 0 to 63 random bytes.
        if (!seeds.empty() && round % 2 == 0) {
            buf = seeds[rng() % seeds.size()];
            int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                switch (rng() % 3) {
                case 0:
                    if (!buf.empty()) buf[rng() % buf.size()] = static_cast<uint8_t>(rng());
                    break;
                case 1:
                    // The modulus is size + 1 so that the byte can also land after the last one.
                    buf.insert(buf.begin() + (buf.empty() ? 0 : rng() % (buf.size() + 1)), static_cast<uint8_t>(rng()));
                    break;
                default:
                    if (!buf.empty()) buf.erase(buf.begin() + rng() % buf.size());
                }
            }
        } else {
            buf.resize(rng() % 64);
            for (auto& b : buf)
                b = static_cast<uint8_t>(rng());
        }
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    // A failing target ends the process itself, so getting here means that no input failed.
    std::printf("%zu seeds and 20000 generated inputs passed\n", seeds.size());
    return 0;
}
