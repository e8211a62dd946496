// The subcommands of the bulwark executable; each parses its own flags and returns the exit code.
#pragma once
#include <string>
#include <vector>

namespace app {

int Play(const std::vector<std::string>& args);
int Bench(const std::vector<std::string>& args);
/// The browser build's entry: starts the game in the page and returns while it runs.
int PlayInBrowser(const std::vector<std::string>& args);

} // namespace app
