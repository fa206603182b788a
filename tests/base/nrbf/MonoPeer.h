#pragma once
// Runs a C# peer program under Mono and returns what it printed (stderr included); a failed start
// or a non-zero exit is reported in the text, so a test's expectation on the output shows it.
#include <cstdio>
#include <filesystem>
#include <string>

namespace tessavel::testing {

inline bool MonoPeerAvailable(const std::string& mono, const std::string& peer) {
    return std::filesystem::exists(peer) && std::filesystem::exists(mono);
}

inline std::string RunMonoPeer(const std::string& mono, const std::string& peer,
                               const std::string& arguments) {
    std::string command = "'" + mono + "' '" + peer + "' " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "ERROR cannot start the peer";
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = pclose(pipe);
    if (status != 0) output += "\nERROR exit status " + std::to_string(status);
    return output;
}

}  // namespace tessavel::testing
