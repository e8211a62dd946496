#include "app/Commands.h"

#include "content/BenchBattle.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Error.h"

#include <cstdio>
#include <iostream>

namespace app {

int Bench(const std::vector<std::string>& args) {
    engine::CommandLine cl({{"seconds", "S", "simulated seconds per battle run (default 60)"},
                            {"help", "", "show this help"}});
    cl.Parse(args);
    if (cl.Has("help") || cl.positional().empty()) {
        std::cout << "usage: bulwark bench battle [--seconds S]\n\n" << cl.Help();
        return cl.Has("help") ? 0 : 2;
    }
    const std::string what = cl.positional()[0];
    if (what == "battle") {
        const float seconds = static_cast<float>(cl.GetDouble("seconds", 60, 1, 3600));
        std::printf("battle: 12 firing turrets, %.0f simulated seconds per run\n", seconds);
        for (int enemies : {50, 200, 1000, 5000}) {
            std::printf("  %5d live enemies ... ", enemies);
            std::fflush(stdout);
            double rate = content::BenchBattle(enemies, seconds);
            std::printf("%10.1f simulated s per CPU s (%.4f ms per 60 Hz frame)\n", rate, 1000.0 / 60.0 / rate * 1.0);
        }
        return 0;
    }
    throw engine::Error("unknown benchmark \"" + what + "\" (see bulwark bench --help)");
}

} // namespace app
