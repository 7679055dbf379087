#pragma once
// Runs the tarvale-cli program with arguments and collects its exit status and
// everything it printed (stdout and stderr).

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct CliResult {
    int status;
    std::string out;
};

inline CliResult RunCli(const std::string& args)
{
    std::string command = std::string(TARVALE_CLI_PATH) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    CliResult result{-1, {}};
    if (!pipe)
        return result;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        result.out.append(buf.data(), n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The tool commands that lay out a small city on a new map: a road, a coal
// plant with power lines on both sides of the road, and zones between them.
inline const char* const kSmallCityScript[] = {
    "--group roads --item 0 --at 40,20 --to 40,60",
    "--group power --item 2 --at 34,25",
    "--group power --item 0 --at 37,26 --to 37,60",
    "--group power --item 0 --at 37,26 --to 43,26",
    "--group power --item 0 --at 43,26 --to 43,60",
    "--group res --item 0 --at 38,28 --to 39,45",
    "--group comm --item 0 --at 38,46 --to 39,55",
    "--group ind --item 0 --at 41,28 --to 42,45",
    "--group res --item 0 --at 41,46 --to 42,58",
};
