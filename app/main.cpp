// The bulwark executable: play, validate and bench subcommands with strict flags.
#include "content/PanelIcons.h"
#include "content/Style.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/Validator.h"

#include "app/Commands.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

// Printed to standard output when help is asked for and to standard error when the command is
// missing.
const char* kUsage = R"(usage: bulwark COMMAND [FLAGS]

commands:
  play              play the game (a window, or headless when there is no display)
  validate          check the packaged tables, language files and layouts
  bench battle      simulated battle seconds per CPU second
  bench game        simulated seconds per CPU second of the autoplayer playing the real game
  bench render      CPU milliseconds per rendered frame

bulwark COMMAND --help lists the flags of a command.
)";

// Checks one assets folder and returns the validator's result as the exit code. A stray argument
// is thrown as an error for main to report.
int Validate(const std::vector<std::string>& args) {
    engine::CommandLine cl({{"assets", "DIR", "the assets folder to check (default: the packaged one)"},
                            {"help", "", "show this help"}});
    cl.Parse(args);
    if (cl.Has("help")) {
        std::cout << "usage: bulwark validate [--assets DIR]\n\n" << cl.Help();
        return 0;
    }
    if (!cl.positional().empty()) throw engine::Error("validate takes no argument \"" + cl.positional()[0] + "\"");
    // Layouts name the palette's colours and the drawn icons: both come from the scene content.
    content::Style::RegisterPalette();
    content::PanelIcons::Register();
    return game::RunValidate(cl.GetOr("assets", engine::Resources::Root()), std::cout);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
    // Both ways out of this block return, so in the browser build the command dispatch below is
    // not reached and the arguments go to PlayInBrowser whole.
    try {
        return app::PlayInBrowser(args);
    } catch (const std::exception& e) {
        std::cerr << "bulwark: " << e.what() << '\n';
        return 1;
    }
#endif
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Copied, not referenced: the erase on the next line shifts the arguments, and a reference
    // would then name the wrong one. The subcommands get only their own flags.
    const std::string cmd = args[0];
    args.erase(args.begin());
    try {
        if (cmd == "--help" || cmd == "-h" || cmd == "help") {
            std::cout << kUsage;
            return 0;
        }
        if (cmd == "play") return app::Play(args);
        if (cmd == "validate") return Validate(args);
        if (cmd == "bench") return app::Bench(args);
        throw engine::Error("unknown command \"" + cmd + "\" (see bulwark --help)");
    } catch (const engine::Error& e) {
        // Errors the program raises itself, such as an unknown command or refused tables, end with
        // 2 like a missing command; other exceptions end with 1. Handlers are tried in order, so
        // the specific one stands first.
        std::cerr << "bulwark: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "bulwark: unexpected failure: " << e.what() << '\n';
        return 1;
    }
}
