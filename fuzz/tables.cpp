// The table reader and the validator on any text: the first byte picks the table.
#include "FuzzSupport.h"

#include "engine/core/Error.h"
#include "game/data/ConfigTables.h"
#include "game/data/GameTools.h"
#include "game/data/Validator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    // Gives 0 to 13, one number for each of the 14 tables in the view below; a first byte of 17
    // picks 3.
    const int pick = data[0] % 14;
    const std::string text = fuzz::Text(data + 1, size - 1);
    game::ConfigTables c;
    int index = 0;
    bool loaded = false;
    game::ForEachTable(c, [&](const char* path, auto& table) {
        // index goes up on every visit, parsed or not, so the tables that are not picked stay
        // default constructed.
        if (index++ != pick) return;
        try {
            std::vector<std::string> notes;
            table = game::GameTools::readJsonText<std::decay_t<decltype(table)>>(text, path, &notes);
            loaded = true;
        } catch (const engine::Error&) {
        }
    });
    // A text the reader rejects with an Error leaves loaded false, and the checks are skipped.
    if (loaded) {
        const game::TableView view{&c.level, &c.buttle, &c.turret, &c.compound, &c.compoundLevel, &c.enemy,
                                   &c.shop, &c.upgrade, &c.tunetable, &c.freeGift, &c.onlineAward, &c.awardBox,
                                   &c.signIn, &c.achieve};
        game::Validator::CheckTables(view);
    }
    return 0;
}
