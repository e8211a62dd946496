// The '/'-list splitter and the strict number parses on any text.
#include "FuzzSupport.h"

#include "game/data/GameTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    using game::GameTools;
    const auto pieces = GameTools::Split(text);
    const auto ints = GameTools::SplitInts(text);
    const auto u64s = GameTools::SplitU64s(text);
    const auto numbers = GameTools::SplitNumbers(text);
    // Parallel lists stay aligned whatever fails to parse.
    if (ints.size() != pieces.size() || u64s.size() != pieces.size() || numbers.size() != pieces.size()) __builtin_trap();
    (void)ints.At(pieces.size() + 3);
    int i = 0;
    uint64_t u = 0;
    double d = 0;
    GameTools::TryParseInt(text, i);
    GameTools::TryParseU64(text, u);
    GameTools::TryParseDouble(text, d);
    return 0;
}
