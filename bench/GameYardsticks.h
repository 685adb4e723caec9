#pragma once
// The game and its two yardsticks as the start-up and memory benchmarks launch them: an
// empty Qt Widgets window of the same size, and a plain Qt program that shows the same
// content (game_startup_plain_window). Needs a QGuiApplication, to learn the font families.
#include "ProbeLaunch.h"

#include "platform/Fonts.h"

#include <string>
#include <vector>

namespace probe {

// `env` is given to each.
inline Launch Game(const std::vector<std::string>& env = {}) {
    return {BuildDir() / "fixed_map_game" / "game", {}, env};
}

inline Launch EmptyWindow(const std::vector<std::string>& env = {}) {
    return {BuildDir() / "bench" / "game_startup_empty_window", {}, env};
}

// The plain program draws in the families the game's layer picks for its fonts.
inline Launch PlainProgram(const std::vector<std::string>& env = {}) {
    return {BuildDir() / "bench" / "game_startup_plain_window",
            {PIRATES_SOURCE_DIR "/assets/game", platform::InstalledFamily("Tahoma").toStdString(),
             platform::InstalledFamily("Segoe Print").toStdString(), platform::InstalledFamily("Georgia").toStdString()},
            env};
}

}  // namespace probe
