// The subcommands of the bulwark executable; each parses its own flags and returns the exit code.
#pragma once
#include <string>
#include <vector>

namespace app {

/// The game's name on its window.
inline constexpr const char* kGameTitle = "Bulwark";
/// The game's own folder inside the user's data folder, where its saves are kept.
inline constexpr const char* kDataFolder = "bulwark";

int Play(const std::vector<std::string>& args);
int Bench(const std::vector<std::string>& args);
/// The browser build's entry: starts the game in the page and returns while it runs.
int PlayInBrowser(const std::vector<std::string>& args);

} // namespace app
