// The language parser and the language checks of the validator on any text.
#include "FuzzSupport.h"

#include "game/data/ConfigTables.h"
#include "game/data/UI_Config.h"
#include "game/data/Validator.h"

#include <unordered_map>

// Starts dic empty for each input, so no entry carries over from an earlier text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    std::unordered_map<std::string, std::string> dic;
    game::UI_Config::ParseLang(text, dic);
    // Built on the first input and shared by the later ones; no rows are loaded into it here, so
    // the text is checked against default-constructed tables.
    static game::ConfigTables c;
    const game::TableView view{&c.level, &c.buttle, &c.turret, &c.compound, &c.compoundLevel, &c.enemy,
                               &c.shop, &c.upgrade, &c.tunetable, &c.freeGift, &c.onlineAward, &c.awardBox,
                               &c.signIn, &c.achieve};
    game::Validator::CheckLanguage("Language/Fuzz", text, view);
    return 0;
}
