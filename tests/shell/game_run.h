#pragma once
// Runs the game program headless with a script of taps, keys, waits and
// answers, its settings and files in a home folder of its own, and returns
// everything it printed. `arguments` go on the game's command line (a city
// file to open, quoted by the caller). A script for a new city starts with
// start_up::NewCityScript() (tests/support/start_up.h).

#include <cstdio>
#include <fstream>
#include <string>

#ifdef TARVALE_GAME_PATH

inline std::string RunGame(const std::string& home, const std::string& script, const std::string& arguments = "")
{
    const std::string scriptPath = home + "/script.txt";
    std::ofstream(scriptPath) << script;
    const std::string command = "XDG_DATA_HOME='" + home + "/data' XDG_CONFIG_HOME='" + home + "/config' '" +
                                TARVALE_GAME_PATH + "' --headless --script '" + scriptPath + "' " + arguments + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

#endif
