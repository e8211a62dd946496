/*
 * Turns JSON table text into record structs and splits '/'-separated lists into numbers. readJson
 * loads the text and hands it to readJsonText, which parses it and gives the tree to a Reader. The
 * Reader and the Fields overloads call each other: Visit makes a record current, Fields names its
 * members, and a Field on a list of records calls Visit again for its entries. Member and the
 * error messages depend on the Reader's current object, path and seen names, which Visit sets and
 * restores. The list functions use none of this and report a bad piece in their result instead of
 * throwing.
 */
#include "game/data/GameTools.h"

#include "engine/core/Error.h"
#include "engine/resources/JsonLocation.h"
#include "engine/resources/Resources.h"
#include "game/data/ConfigData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace game {
namespace {
using json = nlohmann::json;

std::string Describe(const json& v) {
    switch (v.type()) {
    // dump() keeps the quotes, so a message can tell the string "5" from the number 5.
    case json::value_t::string: return "the string " + v.dump();
    case json::value_t::boolean: return std::string("the boolean ") + (v.get<bool>() ? "true" : "false");
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "the number " + v.dump();
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "null";
    }
}

// An integer member; a float with no fraction (3.0) is accepted, anything else is refused.
bool ToInt(const json& v, int& out) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The library stores a non-negative integer as unsigned and also answers true to
    // is_number_integer for it, so this test must come first. Read as int64, a value above the
    // int64 maximum would wrap to a negative number and could slip past the range check.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int>(v.get<uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < lo || i > hi) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range check must precede the cast, because converting an out-of-range double to int
        // is undefined. 3.0 passes as 3, 3.5 fails the trunc comparison, and 3e9 fails against hi.
        if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// Fills records member by member, keeping the record path ("levels[3]") for messages.
class Reader {
public:
    Reader(std::string table, std::vector<std::string>* notes) : table_(std::move(table)), notes_(notes) {}

    // The Reader keeps pointers into j, so j must outlive this call. The empty path passed to
    // Visit is what messages print as "(root)".
    template <class R> void Root(const json& j, R& r) {
        if (!j.is_object()) FailAt("", "", "the root must be a JSON object, found " + Describe(j));
        Visit(j, "", r);
    }

    // One field per overload; a missing or null member leaves the default.
    void Field(const char* name, int& out) {
        const json* v = Member(name);
        // Two wordings, because the cause differs: 3.5 or 3000000000 is a number that does not
        // fit, while "5" is not a number at all. ToInt leaves out alone when it refuses.
        if (v && !ToInt(*v, out)) Fail(name, v->is_number() ? "an integer that fits 32 bits" : "an integer", *v);
    }
    void Field(const char* name, double& out) {
        const json* v = Member(name);
        if (!v) return;
        if (!v->is_number()) Fail(name, "a number", *v);
        // An integer in the JSON is accepted here too and converted, so 2 reads as 2.0.
        out = v->get<double>();
    }
    void Field(const char* name, std::string& out) {
        const json* v = Member(name);
        if (!v) return;
        if (!v->is_string()) Fail(name, "a string", *v);
        out = v->get<std::string>();
    }
    void Field(const char* name, std::vector<int>& out) {
        const json* v = Member(name);
        if (!v) return;
        if (!v->is_array()) Fail(name, "an array of integers", *v);
        // Cleared only once the member is known to be an array: an empty array gives an empty
        // list, whereas a missing or null member returns earlier and keeps what the record already
        // held.
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            int x = 0;
            // The index becomes part of the field name, so a bad third entry is reported as, for
            // example, field enemyIDs[2]. A null entry is refused as well; only a null member
            // counts as absent.
            if (!ToInt((*v)[i], x))
                Fail((std::string(name) + "[" + std::to_string(i) + "]").c_str(), "an integer that fits 32 bits", (*v)[i]);
            out.push_back(x);
        }
    }
    void Field(const char* name, std::vector<std::string>& out) {
        const json* v = Member(name);
        if (!v) return;
        if (!v->is_array()) Fail(name, "an array of strings", *v);
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!e.is_string()) Fail((std::string(name) + "[" + std::to_string(i) + "]").c_str(), "a string", e);
            out.push_back(e.get<std::string>());
        }
    }
    // Taken for lists whose element type is a record; for int and string lists the non-template
    // overloads above win. The element type needs a Fields overload, or the call in Visit does not
    // compile.
    template <class R> void Field(const char* name, std::vector<R>& out) {
        const json* v = Member(name);
        if (!v) return;
        if (!v->is_array()) Fail(name, "an array of records", *v);
        out.clear();
        out.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            // Built from the enclosing path before Visit replaces it. At the root, entry 3 of
            // levels gives "levels[3]"; inside that record, a nested list x would give
            // "levels[3].x[0]".
            const std::string at = Join(name) + "[" + std::to_string(i) + "]";
            if (!e.is_object()) FailAt("", at, "expected a record (JSON object), found " + Describe(e));
            // The record is created in place with its defaults and filled through a reference.
            // That reference stays valid because out does not grow again until Visit has returned.
            out.emplace_back();
            Visit(e, at, out.back());
        }
    }

private:
    // Makes j the current record while its members are read. It re-enters itself through Field for
    // nested records, so the caller's state is saved first and put back afterwards; otherwise the
    // outer record's remaining fields would be looked up in the last nested entry.
    template <class R> void Visit(const json& j, const std::string& where, R& r) {
        const json* savedObj = obj_;
        std::string savedWhere = where_;
        std::set<std::string> savedSeen = std::move(seen_);
        obj_ = &j;
        where_ = where;
        // A moved-from set has unspecified contents, so it is emptied explicitly before names of
        // the new record are collected.
        seen_.clear();
        // The overloads are declared further down and are found through the argument types when
        // this template is instantiated. They must therefore stay in the namespace of the Reader
        // or of the record.
        Fields(*this, r);
        if (notes_) {
            // Runs after Fields, since only then does seen_ hold each name the record asked for.
            // Notes of nested records are appended before those of the record around them.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (!seen_.count(it.key()))
                    notes_->push_back("file " + table_ + ", record " + (where_.empty() ? "(root)" : where_) +
                                      ", field " + it.key() + ": unknown member, ignored (names are case-sensitive)");
        }
        obj_ = savedObj;
        where_ = std::move(savedWhere);
        seen_ = std::move(savedSeen);
    }

    const json* Member(const char* name) {
        // Recorded before the lookup, so a member that is present but null counts as known and is
        // not reported as ignored.
        seen_.insert(name);
        auto it = obj_->find(name);
        if (it == obj_->end() || it->is_null()) return nullptr;
        return &*it;
    }
    std::string Join(const char* name) const { return where_.empty() ? name : where_ + "." + name; }

    [[noreturn]] void Fail(const char* field, const char* expected, const json& found) {
        FailAt(field, where_, std::string("expected ") + expected + ", found " + Describe(found));
    }
    // Ends the read by throwing. An empty record prints as "(root)" and an empty field is left
    // out, which suits a fault that concerns a whole record, such as a list entry that is not an
    // object.
    [[noreturn]] void FailAt(const std::string& field, const std::string& record, const std::string& what) {
        std::string msg = "file " + table_;
        msg += ", record " + (record.empty() ? std::string("(root)") : record);
        if (!field.empty()) msg += ", field " + field;
        throw engine::Error(msg + ": " + what);
    }

    std::string table_;
    std::vector<std::string>* notes_;
    const json* obj_ = nullptr;
    std::string where_;
    std::set<std::string> seen_;
};

// Field lists: the JSON member names of each record, exactly as the tables spell them.
void Fields(Reader& r, LevelData& d) {
    // A member missing from its list keeps its default and, when notes are collected, shows up
    // there as unknown. The order of the calls decides which of several bad members is reported,
    // since the first one throws.
    r.Field("mode", d.mode); r.Field("level", d.level); r.Field("levelType", d.levelType);
    r.Field("giftID", d.giftID); r.Field("passAwardType", d.passAwardType); r.Field("passAwardID", d.passAwardID);
    r.Field("passAwardNum", d.passAwardNum); r.Field("enemyIDs", d.enemyIDs); r.Field("enemyOdds", d.enemyOdds);
    r.Field("enemySum", d.enemySum); r.Field("enemyInterval", d.enemyInterval); r.Field("enemyScope", d.enemyScope);
    r.Field("bossIDs", d.bossIDs); r.Field("bossOdds", d.bossOdds); r.Field("bossSum", d.bossSum);
    r.Field("bossInterval", d.bossInterval); r.Field("bossScope", d.bossScope); r.Field("explain", d.explain);
}
void Fields(Reader& r, EnemyData& d) {
    r.Field("id", d.id); r.Field("type", d.type); r.Field("blood", d.blood); r.Field("physicalRes", d.physicalRes);
    r.Field("magicRes", d.magicRes); r.Field("moveSpeed", d.moveSpeed); r.Field("odds", d.odds);
    r.Field("name", d.name); r.Field("info", d.info); r.Field("sprite", d.sprite); r.Field("prefab", d.prefab);
}
void Fields(Reader& r, TurretData& d) {
    r.Field("id", d.id); r.Field("type", d.type); r.Field("name", d.name); r.Field("info", d.info);
    r.Field("rare", d.rare); r.Field("goldPrice", d.goldPrice); r.Field("jewelPrice", d.jewelPrice);
    r.Field("attackScope", d.attackScope); r.Field("attackInterval", d.attackInterval);
    r.Field("bulletList", d.bulletList); r.Field("launchInterval", d.launchInterval); r.Field("sprite", d.sprite);
    r.Field("prefab", d.prefab);
}
void Fields(Reader& r, ButtleData& d) {
    r.Field("id", d.id); r.Field("info", d.info); r.Field("launchType", d.launchType); r.Field("type", d.type);
    r.Field("effectInterval", d.effectInterval); r.Field("effectATK", d.effectATK);
    r.Field("physicalATK", d.physicalATK); r.Field("magicATK", d.magicATK); r.Field("speed", d.speed);
    r.Field("lifeTime", d.lifeTime); r.Field("prefab", d.prefab);
}
void Fields(Reader& r, CompoundLevelData& d) {
    r.Field("level", d.level); r.Field("turretId", d.turretId); r.Field("showAttack", d.showAttack);
    r.Field("createGold", d.createGold); r.Field("createTime", d.createTime); r.Field("buyprice", d.buyprice);
    r.Field("buyprice2", d.buyprice2); r.Field("buyLevel", d.buyLevel); r.Field("buyLevel2", d.buyLevel2);
    r.Field("showBuyLevel", d.showBuyLevel); r.Field("freeBuyLevel", d.freeBuyLevel);
    r.Field("freeGiftLevels", d.freeGiftLevels); r.Field("advertGiftLevels", d.advertGiftLevels);
    r.Field("freeUpdateLevel", d.freeUpdateLevel); r.Field("freeUpdatePrice", d.freeUpdatePrice);
    r.Field("unlockAwardType", d.unlockAwardType); r.Field("unlockAwardNum", d.unlockAwardNum);
    r.Field("compoundType", d.compoundType); r.Field("compoundTypeInfo", d.compoundTypeInfo);
}
void Fields(Reader& r, CompoundData& d) { r.Field("id", d.id); r.Field("initLevel", d.initLevel); }
void Fields(Reader& r, UpgradeData& d) {
    r.Field("id", d.id); r.Field("name", d.name); r.Field("info", d.info); r.Field("basicsPrices", d.basicsPrices);
    r.Field("maxLevel", d.maxLevel); r.Field("jewelLevels", d.jewelLevels); r.Field("jewelPrices", d.jewelPrices);
    r.Field("goldPrices", d.goldPrices); r.Field("otherJewelPrices", d.otherJewelPrices);
    r.Field("var_1", d.var_1); r.Field("var_2", d.var_2); r.Field("var_3", d.var_3); r.Field("var_4", d.var_4);
    r.Field("var_5", d.var_5);
}
void Fields(Reader& r, ShopData& d) {
    r.Field("id", d.id); r.Field("itemTypes", d.itemTypes); r.Field("itemNums", d.itemNums);
    r.Field("newPrice", d.newPrice); r.Field("oldPrice", d.oldPrice); r.Field("isHot", d.isHot);
    r.Field("tagType", d.tagType); r.Field("tagInfo", d.tagInfo); r.Field("info", d.info);
}
void Fields(Reader& r, TunetableData& d) {
    r.Field("id", d.id); r.Field("itemType", d.itemType); r.Field("num", d.num); r.Field("odds", d.odds);
}
void Fields(Reader& r, FreeGiftData& d) {
    r.Field("id", d.id); r.Field("drawType", d.drawType); r.Field("title", d.title); r.Field("odds", d.odds);
    r.Field("jewelPrice", d.jewelPrice); r.Field("type", d.type); r.Field("num", d.num);
    r.Field("freeType", d.freeType); r.Field("freeNum", d.freeNum); r.Field("info", d.info); r.Field("tag", d.tag);
}
void Fields(Reader& r, OnlineAwardData& d) {
    r.Field("id", d.id); r.Field("time", d.time); r.Field("awardType_0", d.awardType_0);
    r.Field("awardNum_0", d.awardNum_0); r.Field("awardType_1", d.awardType_1); r.Field("awardNum_1", d.awardNum_1);
}
void Fields(Reader& r, SignInData& d) { r.Field("id", d.id); r.Field("itemType", d.itemType); r.Field("num", d.num); }
void Fields(Reader& r, AchieveData& d) {
    r.Field("id", d.id); r.Field("name", d.name); r.Field("info", d.info); r.Field("type", d.type);
    r.Field("daily", d.daily); r.Field("game", d.game); r.Field("target", d.target); r.Field("reward", d.reward);
    r.Field("rewardnum", d.rewardnum); r.Field("tagSprite", d.tagSprite); r.Field("explain", d.explain);
}

// The root records. The name given here starts the path of the entries below it, so it appears in
// their messages.
void Fields(Reader& r, LevelConfig& d) { r.Field("levels", d.levels); }
void Fields(Reader& r, ButtleConfig& d) { r.Field("buttles", d.buttles); }
void Fields(Reader& r, TurretConfig& d) { r.Field("turrets", d.turrets); }
void Fields(Reader& r, CompoundConfig& d) { r.Field("compounds", d.compounds); }
void Fields(Reader& r, CompoundLevelConfig& d) {
    r.Field("maxLevel", d.maxLevel); r.Field("compoundLevels", d.compoundLevels);
}
void Fields(Reader& r, EnemyConfig& d) { r.Field("enemies", d.enemies); }
void Fields(Reader& r, ShopConfig& d) { r.Field("freejewel", d.freejewel); r.Field("freegold", d.freegold); }
void Fields(Reader& r, UpgradeConfig& d) { r.Field("upgrades", d.upgrades); }
void Fields(Reader& r, TunetableConfig& d) {
    r.Field("maxDialNum", d.maxDialNum); r.Field("dialTime", d.dialTime);
    r.Field("jewelLottoPrice", d.jewelLottoPrice); r.Field("awardPool", d.awardPool);
}
void Fields(Reader& r, FreeGiftConfig& d) {
    r.Field("freeGifts_Super", d.freeGifts_Super); r.Field("freeGifts_Win", d.freeGifts_Win);
    r.Field("freeGifts_UFO", d.freeGifts_UFO);
}
void Fields(Reader& r, OnlineAwardConfig& d) { r.Field("awardDatas", d.awardDatas); }
void Fields(Reader& r, AwardBoxConfig& d) { r.Field("awardPool", d.awardPool); }
void Fields(Reader& r, SignInConfig& d) { r.Field("signin", d.signin); }
void Fields(Reader& r, AchieveConfig& d) {
    r.Field("achieves", d.achieves); r.Field("festivalOpenLevel", d.festivalOpenLevel);
}

// Keeps one value per piece, so index i in the result is piece i in the text. "1/x/3" gives 1, 0,
// 3 with badIndex 1 and badPiece "x"; "1//3" gives the same values with an empty badPiece, so ok()
// must be judged by the index and not by the text.
template <class T, class Parse> SplitResult<T> SplitWith(std::string_view text, Parse parse) {
    SplitResult<T> r;
    const auto pieces = GameTools::Split(text);
    r.values.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        T v{};
        if (!parse(pieces[i], v)) {
            // Whatever parse may have left in v is dropped, which holds the promise of 0 for a bad
            // piece without relying on parse.
            v = T{};
            if (r.badIndex < 0) {
                r.badIndex = static_cast<int>(i);
                r.badPiece = pieces[i];
            }
        }
        r.values.push_back(v);
    }
    return r;
}
} // namespace

template <class T> T GameTools::readJsonText(const std::string& text, const std::string& path, std::vector<std::string>* notes) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        // Every error of the JSON library, a number too large for a double (out_of_range) included,
        // named at the record and field where it happens.
        const engine::JsonLocation at = engine::LocateJsonError(text);
        std::vector<std::string> where = at.path;
        std::string field;
        // A last step that is a name is the field; one that starts with '[' is an array index and
        // stays in the record path. So levels, [3], mode gives record levels[3], field mode, while
        // levels, [3], enemyIDs, [2] gives record levels[3].enemyIDs[2] and no field.
        if (!where.empty() && where.back()[0] != '[') {
            field = where.back();
            where.pop_back();
        }
        std::string record;
        // A dot goes before a name but not before an index or at the very start.
        for (const auto& p : where) record += (record.empty() || p[0] == '[' ? "" : ".") + p;
        std::string msg = "file " + path;
        if (!record.empty() || !field.empty()) msg += ", record " + (record.empty() ? std::string("(root)") : record);
        if (!field.empty()) msg += ", field " + field;
        throw engine::Error(msg + ": not valid JSON (" + e.what() + ")");
    }
    // Value-initialised, so members absent from the JSON end up 0 or empty unless the record sets
    // its own default.
    T root{};
    Reader(path, notes).Root(j, root);
    return root;
}

template <class T> T GameTools::readJson(const std::string& path, std::vector<std::string>* notes) {
    return readJsonText<T>(engine::Resources::LoadText(path), path, notes);
}

// The template bodies are visible only in this source file, so each root type must be instantiated
// here for other files to link. A new table needs a Fields overload and a line in this list.
#define BULWARK_TABLE(T)                                                                                         \
    template T GameTools::readJson<T>(const std::string&, std::vector<std::string>*);                           \
    template T GameTools::readJsonText<T>(const std::string&, const std::string&, std::vector<std::string>*);
BULWARK_TABLE(LevelConfig)
BULWARK_TABLE(ButtleConfig)
BULWARK_TABLE(TurretConfig)
BULWARK_TABLE(CompoundConfig)
BULWARK_TABLE(CompoundLevelConfig)
BULWARK_TABLE(EnemyConfig)
BULWARK_TABLE(ShopConfig)
BULWARK_TABLE(UpgradeConfig)
BULWARK_TABLE(TunetableConfig)
BULWARK_TABLE(FreeGiftConfig)
BULWARK_TABLE(OnlineAwardConfig)
BULWARK_TABLE(AwardBoxConfig)
BULWARK_TABLE(SignInConfig)
BULWARK_TABLE(AchieveConfig)
#undef BULWARK_TABLE

std::string GameTools::readTxt(const std::string& path) { return engine::Resources::LoadText(path); }

std::vector<std::string> GameTools::Split(std::string_view text) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        if (slash == std::string_view::npos) {
            // Only the tail after the last slash is dropped when empty: "1/2/" gives two pieces,
            // while "/" gives one empty piece, the one before the slash.
            if (start < text.size()) pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, slash - start));
        // May equal text.size() after a trailing slash; find accepts that position and returns
        // npos, which ends the loop.
        start = slash + 1;
    }
    return pieces;
}

bool GameTools::TryParseInt(std::string_view text, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so "12x" is
    // caught only by comparing end. 2147483648 is caught by ec. It skips no leading spaces and
    // takes no '+', though '-' is valid here.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool GameTools::TryParseU64(std::string_view text, uint64_t& out) {
    uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // For an unsigned type from_chars does not accept '-', so "-1" fails instead of wrapping to a
    // huge value.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool GameTools::TryParseDouble(std::string_view text, double& out) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan" as valid doubles, hence the extra isfinite test.
    // Exponents such as 1e3 are accepted.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A piece beyond 32 bits counts as bad: "3000000000/5" gives 0, 5 with badIndex 0. SplitU64s reads
// the same text without a bad piece.
SplitResult<int> GameTools::SplitInts(std::string_view text) {
    return SplitWith<int>(text, [](const std::string& p, int& v) { return TryParseInt(p, v); });
}
SplitResult<uint64_t> GameTools::SplitU64s(std::string_view text) {
    return SplitWith<uint64_t>(text, [](const std::string& p, uint64_t& v) { return TryParseU64(p, v); });
}
SplitResult<double> GameTools::SplitNumbers(std::string_view text) {
    return SplitWith<double>(text, [](const std::string& p, double& v) { return TryParseDouble(p, v); });
}

} // namespace game
