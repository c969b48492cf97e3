#pragma once
// Python's csv module as an independent reader and writer of comma- and tab-separated files.

#include <cstdio>
#include <filesystem>
#include <string>

// Runs /usr/bin/python3 with the script and gives what it printed; the exit status goes to Status.
inline std::string RunPython(const std::string& script, const std::filesystem::path& scriptFile, int& Status) {
    {
        std::FILE* out = std::fopen(scriptFile.c_str(), "wb");
        if (!out) {
            Status = -1;
            return "";
        }
        std::fwrite(script.data(), 1, script.size(), out);
        std::fclose(out);
    }
    const std::string command = "/usr/bin/python3 '" + scriptFile.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        Status = -1;
        return "";
    }
    std::string printed;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        printed.append(buffer, n);
    Status = ::pclose(pipe);
    return printed;
}
