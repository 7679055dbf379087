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
