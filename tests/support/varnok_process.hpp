#pragma once
// Running the varnok program in tests: its data and state homes in a directory of the test, so
// no real drive is touched, and no display to open a window on.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/shell.hpp"

namespace varnok::test {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string contents(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs varnok with the arguments; home holds its data and state homes and what it printed.
// environment is put before the command as it stands ("NAME=value ..."); feed, when given, is a
// shell command whose output is the program's standard input.
inline Outcome runVarnok(const std::filesystem::path& home,
                         const std::vector<std::string>& arguments,
                         const std::string& environment = {}, const std::string& feed = {}) {
    std::string command = "XDG_DATA_HOME=" + quoted((home / "data").string()) +
                          " XDG_STATE_HOME=" + quoted((home / "state").string()) +
                          " DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 " + environment + " " +
                          quoted(VARNOK_BINARY);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    const auto out = home / "out.txt";
    const auto err = home / "err.txt";
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    command = feed.empty() ? command + " </dev/null" : feed + " | " + command;
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = contents(out);
    outcome.err = contents(err);
    return outcome;
}

} // namespace varnok::test
