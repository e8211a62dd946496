/*
 * Checks the game's configuration tables, language files and layouts against one another and
 * collects each problem as a line of text instead of stopping at the first. ValidateAssets loads
 * the tables from an assets directory, while CheckRegistry takes the ones already held by
 * UI_Config; both hand a TableView to CheckTables, which runs the checks per table and then the
 * plain number ranges. The checks write into one Report and lean on small helpers that split
 * lists, find records and judge rewards. The language check derives its wanted keys from the same
 * tables. SetOptions changes process-wide options, so it has to run before any check that should
 * see them.
 */
#include "game/data/Validator.h"

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "game/data/ConfigTables.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace game {
namespace {

// A function-local static, built on first use, so SetOptions may be called during start-up
// whatever the initialisation order of other globals. The reference gives both the setter and the
// checks the same object.
ValidatorOptions& Options() {
    static ValidatorOptions options;
    return options;
}

// Collects problems, each naming file, record and field.
class Report {
public:
    // An empty record or field leaves its part out. Add(f, "levels[2]", "enemySum", "x") gives
    // "file f, record levels[2], field enemySum: x"; with both empty it gives "file f: x".
    void Add(const std::string& file, const std::string& record, const std::string& field, const std::string& what) {
        std::string line = "file " + file;
        if (!record.empty()) line += ", record " + record;
        if (!field.empty()) line += ", field " + field;
        lines.push_back(line + ": " + what);
    }
    // In the order of discovery. Open to the callers because LoadInto, CheckLayouts and
    // ValidateAssets append finished messages that do not go through Add.
    std::vector<std::string> lines;
};

// The offset of the first byte that is not well-formed UTF-8 (overlong forms, surrogates and code points
// past U+10FFFF included), or npos.
size_t InvalidUtf8At(const std::string& s) {
    // Walks sequence by sequence: i stays on a lead byte, n is the number of continuation bytes
    // the lead announces, and cp gathers the payload bits. A failure anywhere in a sequence
    // returns the offset of its lead byte, not of the byte that broke it.
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // A two-byte lead starts at C2, because C0 and C1 could only encode values below 0x80,
            // which are overlong.
            n = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            // F4 is the last lead that can stay within U+10FFFF; the code point test below still
            // rejects F4 90 and up.
            n = 3;
            cp = b & 0x07;
        } else {
            // Reached by a continuation byte without a lead (80-BF), by C0 and C1, and by F5-FF.
            return i;
        }
        for (size_t k = 1; k <= n; ++k) {
            // The text ends inside a sequence. This test must come before s[i + k] is read.
            if (i + k >= s.size()) return i;
            const auto c = static_cast<unsigned char>(s[i + k]);
            // A continuation byte has the form 10xxxxxx; its low six bits are shifted into cp
            // below.
            if ((c & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point that needs n continuation bytes, indexed by n. E0 80 AF has n = 2
        // and decodes to 0x2F, below 0x800, so it is overlong.
        const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 to 0x110000, past the last code
        // point; both have well-shaped bytes and are caught only here.
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += n + 1;
    }
    return std::string::npos;
}

// Names a record by its zero-based position, as in "levels[0]", not by its id, so that records
// with repeated or wrong ids can still be told apart.
std::string Rec(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Linear search for the first record the predicate `key` accepts, or null. The pointer leads into
// v, so it holds only while the vector is unchanged. Taking the first match agrees with the rule
// that the first of several equal keys wins.
template <class R, class Key> const R* First(const std::vector<R>& v, Key key) {
    for (const R& r : v)
        if (key(r)) return &r;
    return nullptr;
}

// Duplicate keys: the first record wins, so a later one with the same key is dead data.
template <class R, class KeyOf>
void CheckDuplicates(Report& rep, const char* file, const char* list, const std::vector<R>& v, const char* field,
                     KeyOf keyOf) {
    // decltype does not evaluate its operand, so v.front() is harmless for an empty vector; only
    // the key's type is taken. The key type needs operator<, which int and pair have.
    std::map<decltype(keyOf(v.front())), size_t> seen;
    for (size_t i = 0; i < v.size(); ++i) {
        // emplace leaves an existing entry alone, so it->second stays the first position: with
        // equal keys at 0, 3 and 5, both later records are reported against record 0.
        auto [it, fresh] = seen.emplace(keyOf(v[i]), i);
        if (!fresh)
            rep.Add(file, Rec(list, i), field,
                    "repeats the key of " + Rec(list, it->second) + "; the first record wins, this one is never read");
    }
}

// A '/'-list that must parse completely; returns the values (0 in place of a bad piece).
SplitResult<int> Ints(Report& rep, const char* file, const std::string& rec, const char* field, const std::string& text) {
    // A bad piece adds a line, yet the result is returned all the same. Callers can go on
    // comparing list lengths, and must call ok() themselves if a substituted 0 would mislead them.
    auto r = GameTools::SplitInts(text);
    if (!r.ok())
        rep.Add(file, rec, field, "piece " + std::to_string(r.badIndex) + " \"" + r.badPiece + "\" of \"" + text +
                                      "\" is not an integer");
    return r;
}
// Same contract as Ints, for price lists that may exceed the int range.
SplitResult<uint64_t> U64s(Report& rep, const char* file, const std::string& rec, const char* field, const std::string& text) {
    auto r = GameTools::SplitU64s(text);
    if (!r.ok())
        rep.Add(file, rec, field, "piece " + std::to_string(r.badIndex) + " \"" + r.badPiece + "\" of \"" + text +
                                      "\" is not an unsigned whole number");
    return r;
}
// Same contract as Ints, for lists with fractions such as the turrets' launch delays.
SplitResult<double> Numbers(Report& rep, const char* file, const std::string& rec, const char* field, const std::string& text) {
    auto r = GameTools::SplitNumbers(text);
    if (!r.ok())
        rep.Add(file, rec, field, "piece " + std::to_string(r.badIndex) + " \"" + r.badPiece + "\" of \"" + text +
                                      "\" is not a number");
    return r;
}

// Sane ranges of every number in the tables (documented in Config/README.md). A value outside cannot be
// meant: a wave that never ends, an enemy that crosses the field in a frame, a health that no integer
// holds. Fields no behaviour reads get a wide range all the same, so that a typing error shows.
constexpr double kWide = 1000000;
constexpr double kMaxGold = 1e17;   ///< gold amounts and prices: far below the u64 limit of balances
// One day in seconds.
constexpr double kMaxSeconds = 86400;

// Both bounds are inclusive. The comparison runs in double, so one template serves int, uint64_t
// and floating fields.
template <class T>
void InRange(Report& rep, const char* file, const std::string& rec, const char* field, T value, double lo, double hi) {
    const double v = static_cast<double>(value);
    // Written as "inside, then return" so that a NaN, for which both comparisons are false, falls
    // through and is reported.
    if (v >= lo && v <= hi) return;
    // Default stream formatting keeps six significant digits, so the bound 1000000 prints as 1e+06
    // and 86400 prints in full.
    auto num = [](double x) {
        std::ostringstream o;
        o << x;
        return o.str();
    };
    rep.Add(file, rec, field, num(v) + " is outside its range " + num(lo) + ".." + num(hi));
}
// Checks each piece of a split list against the same inclusive bounds. A piece that did not parse
// stands as 0, so with a lower bound of 1 it is reported here as well as by the parsing check.
template <class T>
void PiecesInRange(Report& rep, const char* file, const std::string& rec, const char* field, const SplitResult<T>& r,
                   double lo, double hi) {
    for (size_t k = 0; k < r.size(); ++k)
        if (!(static_cast<double>(r.values[k]) >= lo && static_cast<double>(r.values[k]) <= hi)) {
            // The piece has already failed the same test, so this call cannot return early; it is
            // used for its message. The piece number is zero-based.
            InRange(rep, file, rec + " piece " + std::to_string(k), field, r.values[k], lo, hi);
            return; // one line per field is enough
        }
}

// Selects how CheckPrefab looks a path up: as a registered template or as a loadable sprite.
enum class Kind { Template, Sprite };

// Checks a resource path in three stages: not empty, well formed, and, if the options ask for it,
// present. At most one line is added, since each failing stage ends the check.
void CheckPrefab(Report& rep, const char* file, const std::string& rec, const char* field, const std::string& path,
                 Kind kind = Kind::Template) {
    if (path.empty()) {
        rep.Add(file, rec, field, "is empty; a resource path is needed");
        return;
    }
    try {
        // Runs even with checkResources off, so the form of a path is judged also where no
        // resources are at hand. An engine::Error thrown here is turned into a line by the handler
        // below.
        engine::Resources::CheckPath(path);
        if (!Options().checkResources) return;
        if (kind == Kind::Template && !engine::Resources::HasTemplate(path))
            rep.Add(file, rec, field, "no template is registered at \"" + path + "\"");
        // The loaded sprite is not kept; what matters is whether the load throws an engine::Error.
        if (kind == Kind::Sprite) engine::Resources::LoadSprite(path);
    } catch (const engine::Error& e) {
        rep.Add(file, rec, field, e.what());
    }
}

// The part after the last slash: "Enemies/Bat" gives "Bat", and a path without a slash is its own
// name.
std::string TemplateName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A reward kind and its amount text, as the granting code reads them (kinds 0-9).
void CheckReward(Report& rep, const char* file, const std::string& rec, const char* kindField, int kind,
                 const char* numField, const std::string& num, const TableView& t) {
    // One target per amount format, because the kind decides how the text is parsed: whole number,
    // real number or turret level.
    uint64_t u = 0;
    double d = 0;
    int i = 0;
    switch (kind) {
    case 0:
    case 2:
        // Parsing comes first, so a text that does not parse gets one line and no range line. Kind
        // 0 may go up to 1e17, kind 2 up to 1000000.
        if (!GameTools::TryParseU64(num, u)) rep.Add(file, rec, numField, "\"" + num + "\" is not an unsigned whole number");
        else InRange(rep, file, rec, numField, u, 0, kind == 0 ? kMaxGold : kWide); // kind 2: offline-gold units
        break;
    case 1:
    case 4:
    case 5:
    case 6:
    case 9:
        // Fractions are allowed here, so "0.5" passes for kind 1. The cap is 1000000 for kind 1
        // and one day in seconds for kinds 4, 5, 6 and 9.
        if (!GameTools::TryParseDouble(num, d) || d < 0) rep.Add(file, rec, numField, "\"" + num + "\" is not a number of 0 or more");
        else InRange(rep, file, rec, numField, d, 0, kind == 1 ? kWide : kMaxSeconds); // jewels, or boost seconds
        break;
    case 3:
    case 7: break; // the amount is not read
    case 8:
        // The level only has to have a record. Unlike the levels sold or given in the merge chain,
        // it may lie above maxLevel.
        if (!GameTools::TryParseInt(num, i))
            rep.Add(file, rec, numField, "\"" + num + "\" is not a turret level");
        else if (!First(t.compoundLevel->compoundLevels, [&](const CompoundLevelData& c) { return c.level == i; }))
            rep.Add(file, rec, numField, "turret level " + num + " is not in " + StaticData::CompoundLevelUrl);
        break;
    default: rep.Add(file, rec, kindField, "reward kind " + std::to_string(kind) + " is not one of 0-9; it grants nothing");
    }
}

// An "a/b" range for the group size: [a, b) with a >= 1, or a release would bring no enemy and the wave never ends.
void CheckScope(Report& rep, const char* file, const std::string& rec, const char* field, const std::string& text) {
    // The upper end is excluded: "1/2" always gives groups of one, "2/5" gives 2 to 4, and "3/3"
    // holds no value and is refused. A list that did not parse was reported by Ints, so the check
    // stops there.
    auto r = Ints(rep, file, rec, field, text);
    if (!r.ok()) return;
    if (r.size() != 2)
        rep.Add(file, rec, field, "\"" + text + "\" must be two integers a/b");
    else if (r.values[0] < 1 || r.values[1] <= r.values[0])
        rep.Add(file, rec, field, "\"" + text + "\" must satisfy 1 <= a < b (groups are drawn from [a, b))");
}

// Serves both the ordinary and the boss wave of a level. The field names come in as parameters so
// that a message names the field actually read, and `boss` decides which enemy type is accepted
// and how many may come.
void CheckWave(Report& rep, const std::string& rec, const char* idsField, const std::string& ids, const char* oddsField,
               const std::string& odds, const char* sumField, int sum, const char* intervalField, double interval,
               const char* scopeField, const std::string& scope, bool boss, const TableView& t) {
    const char* file = StaticData::LevelUrl;
    auto idList = Ints(rep, file, rec, idsField, ids);
    auto weights = Ints(rep, file, rec, oddsField, odds);
    if (idList.size() == 0) rep.Add(file, rec, idsField, "names no enemy kind");
    // Looks up each id in the enemy table. A piece that did not parse stands as 0 and is looked up
    // as enemy id 0, which can add a second line for the same mistake.
    for (size_t k = 0; k < idList.size(); ++k) {
        const int id = idList.values[k];
        const EnemyData* e = First(t.enemy->enemies, [&](const EnemyData& x) { return x.id == id; });
        if (!e)
            rep.Add(file, rec, idsField, "enemy id " + std::to_string(id) + " is not in " + StaticData::EnemyUrl);
        else if (boss && e->type != 1)
            rep.Add(file, rec, idsField, "enemy id " + std::to_string(id) + " is not a boss (type 1)");
        else if (!boss && e->type == 1)
            rep.Add(file, rec, idsField, "enemy id " + std::to_string(id) + " is a boss in an ordinary wave");
    }
    // A boss wave may bring at most 100 enemies, an ordinary one 1000; neither may bring none.
    InRange(rep, file, rec, sumField, sum, 1, boss ? 100 : 1000);
    InRange(rep, file, rec, intervalField, interval, 0.05, 60);
    // Ids and weights are parallel lists: weight k belongs to id k, so "1/2/3" needs three
    // weights.
    if (weights.size() != idList.size())
        rep.Add(file, rec, oddsField, std::to_string(weights.size()) + " weights for " + std::to_string(idList.size()) + " ids");
    // Wider than int, so that summing several large weights cannot overflow.
    long long total = 0;
    for (int w : weights.values) {
        if (w < 0) rep.Add(file, rec, oddsField, "weight " + std::to_string(w) + " is negative");
        // A negative weight counts as 0, so it cannot cancel a good one: "5/-5" totals 5 and gets
        // only the line about the negative weight.
        total += std::max(w, 0);
    }
    // Single weights of 0 are fine as long as one is positive. An empty id list already has its
    // own line, so it is left out here.
    if (!idList.values.empty() && total <= 0) rep.Add(file, rec, oddsField, "weights add up to 0; no kind can be drawn");
    CheckScope(rep, file, rec, scopeField, scope);
}

// Checks the level table as a whole (no gaps, and records to draw from beyond its end) and each
// record's waves.
void CheckLevels(Report& rep, const TableView& t) {
    const char* file = StaticData::LevelUrl;
    const auto& levels = t.level->levels;
    if (levels.empty()) rep.Add(file, "", "levels", "holds no level");
    // The key is the pair of mode and level, so the same level number may appear once in each
    // mode.
    CheckDuplicates(rep, file, "levels", levels, "level",
                    [](const LevelData& d) { return std::pair<int, int>(d.mode, d.level); });
    // The upper end is the number of records in the table, so three records with levels 1, 2 and 4
    // lead to a line for level 3. A duplicate also shows as a missing last level: 1, 2, 2 reports
    // level 3.
    for (int L = 1; L <= static_cast<int>(levels.size()); ++L)
        if (!First(levels, [&](const LevelData& d) { return d.mode == 1 && d.level == L; }))
            rep.Add(file, "", "levels", "no mode-1 record for level " + std::to_string(L) + " (levels 1.." +
                                            std::to_string(levels.size()) + " must all exist)");
    // Levels past the end of the table are drawn from existing records, so at least one boss level
    // and one late ordinary level must be there; both flags are judged after the loop.
    bool anyBoss = false, anyRandom = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelData& d = levels[i];
        const std::string rec = Rec("levels", i);
        // The ordinary wave is checked for every record, boss levels included.
        CheckWave(rep, rec, "enemyIDs", d.enemyIDs, "enemyOdds", d.enemyOdds, "enemySum", d.enemySum, "enemyInterval",
                  d.enemyInterval, "enemyScope", d.enemyScope, false, t);
        // Boss fields are looked at only on levels of type 1; on others they may hold anything.
        if (d.levelType == 1) {
            anyBoss = true;
            CheckWave(rep, rec, "bossIDs", d.bossIDs, "bossOdds", d.bossOdds, "bossSum", d.bossSum, "bossInterval",
                      d.bossInterval, "bossScope", d.bossScope, true, t);
        } else if (d.level >= StaticData::startRandomLevel) {
            // Counts ordinary levels from startRandomLevel on. An earlier ordinary level does not
            // count, nor does a boss level at any number.
            anyRandom = true;
        }
    }
    if (!anyBoss) rep.Add(file, "", "levels", "no boss level (levelType 1); levels past the table cannot draw one");
    if (!anyRandom) rep.Add(file, "", "levels", "no ordinary level from startRandomLevel on; levels past the table cannot draw one");
}

// Covers ids and prefabs. Number ranges are left to CheckRanges, and the uniqueness of template
// names to CheckRest, because that has to look across enemies and shots.
void CheckEnemies(Report& rep, const TableView& t) {
    const char* file = StaticData::EnemyUrl;
    const auto& v = t.enemy->enemies;
    CheckDuplicates(rep, file, "enemies", v, "id", [](const EnemyData& d) { return d.id; });
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string rec = Rec("enemies", i);
        CheckPrefab(rep, file, rec, "prefab", v[i].prefab);
    }
}

// Checks each turret record and its links to the shot table, its model and its picture.
void CheckTurrets(Report& rep, const TableView& t) {
    const char* file = StaticData::TurretUrl;
    const auto& v = t.turret->turrets;
    CheckDuplicates(rep, file, "turrets", v, "id", [](const TurretData& d) { return d.id; });
    for (size_t i = 0; i < v.size(); ++i) {
        const TurretData& d = v[i];
        const std::string rec = Rec("turrets", i);
        if (d.name.empty()) rep.Add(file, rec, "name", "is empty; a language key is needed");
        if (d.type < 0 || d.type > 7) rep.Add(file, rec, "type", "attack type " + std::to_string(d.type) + " is not one of 0-7");
        // bulletList and launchInterval run in parallel, one entry per launch point: a shot id and
        // its delay.
        auto shots = Ints(rep, file, rec, "bulletList", d.bulletList);
        auto waits = Numbers(rep, file, rec, "launchInterval", d.launchInterval);
        if (shots.size() == 0) rep.Add(file, rec, "bulletList", "names no shot; the turret would never fire");
        // A shot id may occur several times in the list, once for each launch point that uses it.
        for (int id : shots.values)
            if (!First(t.buttle->buttles, [&](const ButtleData& b) { return b.id == id; }))
                rep.Add(file, rec, "bulletList", "shot id " + std::to_string(id) + " is not in " + StaticData::BulletUrl);
        // Compared even if a piece failed to parse, since the bad piece still holds its place in
        // the list.
        if (waits.size() != shots.size())
            rep.Add(file, rec, "launchInterval", std::to_string(waits.size()) + " delays for " +
                                                     std::to_string(shots.size()) + " launch points (bulletList)");
        // A delay of 0 is allowed. CheckRanges puts the upper limit on delays.
        for (double w : waits.values)
            if (w < 0) rep.Add(file, rec, "launchInterval", "a delay is negative");
        CheckPrefab(rep, file, rec, "prefab", d.prefab);
        CheckPrefab(rep, file, rec, "sprite", d.sprite, Kind::Sprite);
        // An optional hook that tells how many launch points a prefab has. Without it, the lists
        // are only compared with each other.
        if (Options().launchPoints) {
            const int points = Options().launchPoints(d.prefab);
            // A negative count means there is nothing to compare. That test must stay in front of
            // the casts, because -1 cast to size_t would be a huge number and fail any list. Lists
            // longer than the model needs are accepted.
            if (points >= 0 && (shots.size() < static_cast<size_t>(points) || waits.size() < static_cast<size_t>(points)))
                rep.Add(file, rec, "bulletList", "the model has " + std::to_string(points) + " launch points but bulletList has " +
                                                     std::to_string(shots.size()) + " and launchInterval " +
                                                     std::to_string(waits.size()) + " entries");
        }
    }
}

// Checks ids and prefabs of shots. Turrets refer to these ids through bulletList, so a repeated id
// would make such a reference resolve to the first record.
void CheckShots(Report& rep, const TableView& t) {
    const char* file = StaticData::BulletUrl;
    const auto& v = t.buttle->buttles;
    CheckDuplicates(rep, file, "buttles", v, "id", [](const ButtleData& d) { return d.id; });
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string rec = Rec("buttles", i);
        CheckPrefab(rep, file, rec, "prefab", v[i].prefab);
    }
}

// The saved quantity a merge condition names, and the upgrade record whose maxLevel bounds it.
int ConditionUpgradeId(int compoundType) {
    // The order is not parallel: type 4 maps to id 3, type 6 to id 2. Keep the numbers in step
    // with the upgrade ids, which CheckUpgrades ties to the row positions.
    switch (compoundType) {
    case 2: return 0; // attack
    case 3: return 1; // price
    case 4: return 3; // critical rate
    case 5: return 4; // critical strength
    case 6: return 2; // award
    // No upgrade record bounds this condition; CheckCompoundLevels then skips the comparison with
    // maxLevel. Type 1 ends up here.
    default: return -1;
    }
}

// The level a free upgrade turns a bought turret into, given the player's highest level. The
// result lies between bought + 1 and bought + 5, so an upgrade always gains at least one level.
int FreeUpgradeLevel(int top, int bought) {
    // Aims at three below the highest level, or one step up if the bought level is already there.
    // With top 10, bought 4 gives 7 and bought 8 gives 9.
    const int a = top - 3 > bought ? top - 3 : bought + 1;
    // Limits the jump to five levels: with top 10, bought 1 aims at 7 but gets 6.
    return std::min(a, bought + 5);
}

// Checks the merge chain: that levels 1..maxLevel all have records, that each record's references
// exist, and that whatever a record sells or gives away stays inside the chain.
void CheckCompoundLevels(Report& rep, const TableView& t) {
    const char* file = StaticData::CompoundLevelUrl;
    const auto& cfg = *t.compoundLevel;
    const auto& v = cfg.compoundLevels;
    // Finds any record, also one above maxLevel. Use `regular` below where the level must be part
    // of the merge chain.
    auto find = [&](int level) { return First(v, [&](const CompoundLevelData& c) { return c.level == level; }); };
    if (cfg.maxLevel < 1) rep.Add(file, "", "maxLevel", "must be at least 1");
    CheckDuplicates(rep, file, "compoundLevels", v, "level", [](const CompoundLevelData& d) { return d.level; });
    for (int L = 1; L <= cfg.maxLevel; ++L)
        if (!find(L)) rep.Add(file, "", "compoundLevels", "no record for turret level " + std::to_string(L));
    // This level is looked for by record only, so it may lie above maxLevel.
    if (!find(StaticData::festivalAwardID))
        rep.Add(file, "", "compoundLevels", "no record for the festival award level " + std::to_string(StaticData::festivalAwardID));
    // Stricter than `find`: the level must lie in 1..maxLevel and have a record.
    auto regular = [&](int level) { return level >= 1 && level <= cfg.maxLevel && find(level); };
    for (size_t i = 0; i < v.size(); ++i) {
        const CompoundLevelData& d = v[i];
        const std::string rec = Rec("compoundLevels", i);
        // Every record is held to this, also those above maxLevel, as are the price and the unlock
        // reward below.
        if (!First(t.turret->turrets, [&](const TurretData& x) { return x.id == d.turretId; }))
            rep.Add(file, rec, "turretId", "turret id " + std::to_string(d.turretId) + " is not in " + StaticData::TurretUrl);
        uint64_t price = 0;
        if (!GameTools::TryParseU64(d.buyprice, price)) rep.Add(file, rec, "buyprice", "\"" + d.buyprice + "\" is not an unsigned whole number");
        CheckReward(rep, file, rec, "unlockAwardType", d.unlockAwardType, "unlockAwardNum", d.unlockAwardNum, t);

        // Fields read when this level is the player's highest one; levels above maxLevel never merge, so
        // they are never the highest.
        if (d.level < 1 || d.level > cfg.maxLevel) continue;
        // From here on the record is read as the state in which its own level is the player's
        // highest.
        const int top = d.level;
        // Pairs each value with its field name, so that one loop checks the four fields and still
        // names the right one.
        const std::pair<const char*, int> sold[] = {
            {"showBuyLevel", d.showBuyLevel}, {"buyLevel", d.buyLevel}, {"buyLevel2", d.buyLevel2}, {"freeBuyLevel", d.freeBuyLevel}};
        for (auto [field, level] : sold) {
            if (!regular(level)) {
                rep.Add(file, rec, field, "level " + std::to_string(level) + " is not a regular turret level 1.." + std::to_string(cfg.maxLevel));
                // Without a valid level there is no point in working out its free upgrade, which
                // would only repeat the problem.
                continue;
            }
            // Every sold level can be turned into a free upgrade; the highest sold one gives the highest.
            const int up = FreeUpgradeLevel(top, level);
            // A level sold at the very end of the chain fails here: with maxLevel 50, top 50 and
            // sold level 50, top - 3 is 47, so the upgrade gives 51, which is not regular.
            if (!regular(up))
                rep.Add(file, rec, field, "a free upgrade of level " + std::to_string(level) + " gives level " +
                                              std::to_string(up) + ", which is not in the merge chain");
        }
        if (d.buyLevel2 < d.buyLevel) rep.Add(file, rec, "buyLevel2", "is below buyLevel");
        // The texts are passed by pointer, which avoids copying them into the list of pairs.
        for (auto [field, text] : {std::pair<const char*, const std::string*>{"freeGiftLevels", &d.freeGiftLevels},
                                   std::pair<const char*, const std::string*>{"advertGiftLevels", &d.advertGiftLevels}}) {
            auto levels = Ints(rep, file, rec, field, *text);
            if (levels.size() == 0) rep.Add(file, rec, field, "is empty; a gift box needs a level");
            // A piece that did not parse stands as 0, which is never regular, so it gets a line
            // here too.
            for (int L : levels.values)
                if (!regular(L)) rep.Add(file, rec, field, "level " + std::to_string(L) + " is not a regular turret level");
        }
        // Values outside 1-6 carry no merge condition, so compoundTypeInfo is then left unchecked
        // apart from its range.
        if (d.compoundType >= 1 && d.compoundType <= 6) {
            if (d.compoundTypeInfo < 1) rep.Add(file, rec, "compoundTypeInfo", "must be at least 1 for a merge condition");
            const int up = ConditionUpgradeId(d.compoundType);
            if (up >= 0) {
                const UpgradeData* u = First(t.upgrade->upgrades, [&](const UpgradeData& x) { return x.id == up; });
                // A condition above the upgrade's maxLevel could never be met: asking for level 60
                // of an upgrade that ends at 50 would block the merge for good. A missing upgrade
                // record is passed over here, since CheckUpgrades reports it.
                if (u && d.compoundTypeInfo > u->maxLevel)
                    rep.Add(file, rec, "compoundTypeInfo", "asks for upgrade level " + std::to_string(d.compoundTypeInfo) +
                                                               " above that upgrade's maxLevel " + std::to_string(u->maxLevel));
            }
        }
    }
}

// Checks the five upgrade rows: their position, their highest level and the price lists that go
// with jewelLevels.
void CheckUpgrades(Report& rep, const TableView& t) {
    const char* file = StaticData::UpgradeUrl;
    const auto& v = t.upgrade->upgrades;
    if (v.size() != 5) rep.Add(file, "", "upgrades", "must hold the five upgrades with ids 0-4, holds " + std::to_string(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        const UpgradeData& d = v[i];
        const std::string rec = Rec("upgrades", i);
        // Id and position must agree, so a reordered table is reported row by row even if it holds
        // the right five ids.
        if (d.id != static_cast<int>(i)) rep.Add(file, rec, "id", "must be " + std::to_string(i) + " (rows are looked up by index)");
        uint64_t base = 0;
        if (!GameTools::TryParseU64(d.basicsPrices, base)) rep.Add(file, rec, "basicsPrices", "\"" + d.basicsPrices + "\" is not an unsigned whole number");
        // The lower bound for each upgrade; the check after it adds an upper one for id 1. With
        // the step of 0.008 quoted there, maxLevel 125 leaves a factor of 0.008, while 126 brings
        // it down to 0.
        if (d.maxLevel < 1) rep.Add(file, rec, "maxLevel", "must be at least 1");
        // The price factor 1 - 0.008 * (level - 1) must stay above 0.
        if (d.id == 1 && 1.0 - StaticData::upgrade_TurretPrice * (d.maxLevel - 1) <= 0.0)
            rep.Add(file, rec, "maxLevel", "price level " + std::to_string(d.maxLevel) + " would make turrets free or negative");
        auto levels = Ints(rep, file, rec, "jewelLevels", d.jewelLevels);
        auto jewels = U64s(rep, file, rec, "jewelPrices", d.jewelPrices);
        auto golds = U64s(rep, file, rec, "goldPrices", d.goldPrices);
        auto other = U64s(rep, file, rec, "otherJewelPrices", d.otherJewelPrices);
        // Starts at 1 because each level is compared with the one before it. Equal neighbours
        // count as an error too: "10/10" is reported.
        for (size_t k = 1; k < levels.size(); ++k)
            if (levels.values[k] <= levels.values[k - 1]) rep.Add(file, rec, "jewelLevels", "levels must ascend");
        // jewelPrices and goldPrices need exactly one entry per jewelLevels entry.
        if (jewels.size() != levels.size())
            rep.Add(file, rec, "jewelPrices", std::to_string(jewels.size()) + " prices for " + std::to_string(levels.size()) + " jewelLevels");
        if (golds.size() != levels.size())
            rep.Add(file, rec, "goldPrices", std::to_string(golds.size()) + " prices for " + std::to_string(levels.size()) + " jewelLevels");
        // Here more entries than needed are accepted, fewer are not: three jewelLevels need at
        // least four entries.
        if (other.size() < levels.size() + 1)
            rep.Add(file, rec, "otherJewelPrices", "needs " + std::to_string(levels.size() + 1) + " entries (one more than jewelLevels), has " +
                                                       std::to_string(other.size()));
    }
}

// Prizes looked up by id 0..n-1: the award box and the wheel walk ids, not table positions.
void CheckPool(Report& rep, const char* file, const std::vector<TunetableData>& v, size_t wantCount, const TableView& t) {
    // wantCount 0 means that the pool may have any size; its ids must then run from 0 to the
    // number of records less one. With 6, ids 0-5 are wanted however many records there are.
    const size_t n = wantCount ? wantCount : v.size();
    if (wantCount && v.size() != wantCount)
        rep.Add(file, "", "awardPool", "must hold " + std::to_string(wantCount) + " prizes with ids 0-" + std::to_string(wantCount - 1) +
                                           ", holds " + std::to_string(v.size()));
    // With a fixed count, the size check above has already reported an empty pool.
    if (v.empty() && !wantCount) rep.Add(file, "", "awardPool", "holds no prize");
    CheckDuplicates(rep, file, "awardPool", v, "id", [](const TunetableData& d) { return d.id; });
    long long total = 0;
    for (size_t id = 0; id < n; ++id) {
        // Takes the first record with the id, so a repeated id adds its weight to the total only
        // once.
        const TunetableData* d = First(v, [&](const TunetableData& x) { return x.id == static_cast<int>(id); });
        if (!d) {
            rep.Add(file, "", "awardPool", "no prize with id " + std::to_string(id) + " (ids must be 0.." + std::to_string(n - 1) + ")");
            continue;
        }
        if (d->odds < 0) rep.Add(file, "id " + std::to_string(id), "odds", "weight is negative");
        // A negative weight counts as 0 and so cannot hide that nothing else can be drawn.
        total += std::max(d->odds, 0);
    }
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string rec = Rec("awardPool", i);
        // The loop above walks ids and never sees these records, so they are looked for by
        // position here.
        if (v[i].id < 0 || v[i].id >= static_cast<int>(n)) rep.Add(file, rec, "id", "is outside 0.." + std::to_string(n - 1) + " and is never drawn");
        CheckReward(rep, file, rec, "itemType", v[i].itemType, "num", v[i].num, t);
    }
    // An empty pool of free size has n = 0 and was reported above, so this line would add nothing.
    if (total <= 0 && n > 0) rep.Add(file, "", "awardPool", "weights (odds) add up to 0; no prize can be drawn");
}

// Checks one gift list. Unlike CheckPool it ignores ids: each record takes part by position and
// its weight counts.
void CheckGifts(Report& rep, const char* list, const std::vector<FreeGiftData>& v, const TableView& t) {
    const char* file = StaticData::FreeGiftUrl;
    if (v.empty()) rep.Add(file, "", list, "holds no gift");
    long long total = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const FreeGiftData& d = v[i];
        const std::string rec = Rec(list, i);
        if (d.odds < 0) rep.Add(file, rec, "odds", "weight is negative");
        total += std::max(d.odds, 0);
        if (d.drawType < 0 || d.drawType > 3) rep.Add(file, rec, "drawType", "is not one of 0-3; the gift cannot be claimed");
        // For drawType 2 the price is the way to claim the gift, so 0 is refused; for the other
        // types the price may be 0.
        if (d.drawType == 2 && d.jewelPrice <= 0) rep.Add(file, rec, "jewelPrice", "must be above 0 for drawType 2, or nothing claims the gift");
        // A kind outside 0-9 gets two lines, this one about the panels and one from CheckReward,
        // which says that it grants nothing.
        if (d.type < 0 || d.type > 9)
            rep.Add(file, rec, "type", "reward kind " + std::to_string(d.type) + " has no picture or description in the gift panels (0-9)");
        CheckReward(rep, file, rec, "type", d.type, "num", d.num, t);
        // An empty freeNum is allowed and leaves this at 0, which also skips the range check.
        double extra = 0;
        if (!d.freeNum.empty() && !GameTools::TryParseDouble(d.freeNum, extra))
            rep.Add(file, rec, "freeNum", "\"" + d.freeNum + "\" is not a number");
        else if (extra > 0)
            InRange(rep, file, rec, "freeNum", extra, 0, d.freeType == 0 ? kMaxGold : kWide);
    }
    if (!v.empty() && total <= 0) rep.Add(file, "", list, "weights (odds) add up to 0; no gift can be drawn");
}

// Checks the tables that have no function of their own: shop, wheel, award box, gifts, online
// awards, sign-in and achievements. It ends with a check of template names that spans two tables.
void CheckRest(Report& rep, const TableView& t) {
    {
        const char* file = StaticData::ShopUrl;
        for (auto [list, v] : {std::pair<const char*, const std::vector<ShopData>*>{"freejewel", &t.shop->freejewel},
                               std::pair<const char*, const std::vector<ShopData>*>{"freegold", &t.shop->freegold}}) {
            if (v->empty()) rep.Add(file, "", list, "holds no offer; the free-buy prompt needs one");
            CheckDuplicates(rep, file, list, *v, "id", [](const ShopData& d) { return d.id; });
            for (size_t i = 0; i < v->size(); ++i) {
                uint64_t n = 0;
                // The test for an empty list must come first, because [0] on an empty vector is
                // undefined. Later entries are not checked.
                if ((*v)[i].itemNums.empty() || !GameTools::TryParseU64((*v)[i].itemNums[0], n))
                    rep.Add(file, Rec(list, i), "itemNums", "the first entry must be an unsigned whole number");
                if ((*v)[i].id < 0) rep.Add(file, Rec(list, i), "id", "must be 0 or more (it keys a saved flag)");
            }
        }
    }
    {
        const char* file = StaticData::TunetableUrl;
        const auto& cfg = *t.tunetable;
        // The wheel must hold six prizes, ids 0-5.
        CheckPool(rep, file, cfg.awardPool, 6, t);
        // The waiting time matters only if the wheel gives any spins, so 0 is accepted together
        // with maxDialNum 0.
        if (cfg.maxDialNum > 0 && cfg.dialTime <= 0) rep.Add(file, "", "dialTime", "must be above 0 seconds");
    }
    // The award box may hold any number of prizes, but their ids must run from 0 without a gap.
    CheckPool(rep, StaticData::AwardBoxUrl, t.awardBox->awardPool, 0, t);
    CheckGifts(rep, "freeGifts_Super", t.freeGift->freeGifts_Super, t);
    CheckGifts(rep, "freeGifts_Win", t.freeGift->freeGifts_Win, t);
    CheckGifts(rep, "freeGifts_UFO", t.freeGift->freeGifts_UFO, t);
    {
        const char* file = StaticData::OnlineAwardUrl;
        const auto& v = t.onlineAward->awardDatas;
        if (v.empty()) rep.Add(file, "", "awardDatas", "holds no award");
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string rec = Rec("awardDatas", i);
            // Times must rise strictly: 60, 60 is reported, as is 60, 30. The first record has no
            // predecessor to compare with.
            if (i > 0 && v[i].time <= v[i - 1].time) rep.Add(file, rec, "time", "must be later than the award before it (ascending times)");
            // Each row carries two rewards, and both have to be valid.
            CheckReward(rep, file, rec, "awardType_0", v[i].awardType_0, "awardNum_0", v[i].awardNum_0, t);
            CheckReward(rep, file, rec, "awardType_1", v[i].awardType_1, "awardNum_1", v[i].awardNum_1, t);
        }
    }
    {
        const char* file = StaticData::SignInUrl;
        const auto& v = t.signIn->signin;
        CheckDuplicates(rep, file, "signin", v, "id", [](const SignInData& d) { return d.id; });
        // Looks the seven days up by id, so their order in the table does not matter and further
        // records do no harm.
        for (int day = 1; day <= 7; ++day)
            if (!First(v, [&](const SignInData& d) { return d.id == day; }))
                rep.Add(file, "", "signin", "no record for day " + std::to_string(day) + " (days 1-7 are all used)");
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string rec = Rec("signin", i);
            // Both lists must have a first entry before [0] is read below. Further entries are not
            // checked.
            if (v[i].itemType.empty() || v[i].num.empty())
                rep.Add(file, rec, "itemType", "itemType and num need a first entry (the day's reward)");
            else
                CheckReward(rep, file, rec, "itemType", v[i].itemType[0], "num", v[i].num[0], t);
        }
    }
    {
        const char* file = StaticData::AchieveUrl;
        const auto& v = t.achieve->achieves;
        CheckDuplicates(rep, file, "achieves", v, "id", [](const AchieveData& d) { return d.id; });
        std::map<std::pair<int, std::string>, size_t> typeSeen; // (list, type) -> first record
        bool festival = false;
        for (size_t i = 0; i < v.size(); ++i) {
            const AchieveData& d = v[i];
            const std::string rec = Rec("achieves", i);
            // Sorts the record into one of three lists: 3 for the festival, 1 for daily tasks, and
            // 0 for any other value of `daily`.
            const int list = d.daily == 3 ? 3 : d.daily == 1 ? 1 : 0;
            festival = festival || list == 3;
            if (d.type.empty()) rep.Add(file, rec, "type", "is empty; no progress event advances it");
            // The key includes the list, so a daily task and an achievement may count the same
            // event. The first record of a list with a given type keeps the entry.
            auto [it, fresh] = typeSeen.emplace(std::pair<int, std::string>(list, d.type), i);
            // Festival records may share a type; in the other two lists a repeated type is
            // reported.
            if (!fresh && list != 3)
                rep.Add(file, rec, "type", "\"" + d.type + "\" is already counted by " + Rec("achieves", it->second) +
                                               " of the same list; this record never progresses");
            auto targets = Ints(rep, file, rec, "target", d.target);
            auto rewards = Ints(rep, file, rec, "reward", d.reward);
            // Kept as text, because the kind of each reward decides how its amount has to be
            // parsed.
            auto nums = GameTools::Split(d.rewardnum);
            if (targets.size() == 0) rep.Add(file, rec, "target", "has no stage");
            // Stages are thresholds on one rising count, so "10/50/100" is fine while "10/10" or
            // "50/10" is not.
            for (size_t k = 0; k < targets.size(); ++k) {
                if (targets.values[k] < 1) rep.Add(file, rec, "target", "thresholds must be at least 1");
                if (k > 0 && targets.values[k] <= targets.values[k - 1]) rep.Add(file, rec, "target", "thresholds must ascend");
            }
            if (rewards.size() != targets.size())
                rep.Add(file, rec, "reward", std::to_string(rewards.size()) + " rewards for " + std::to_string(targets.size()) + " stages");
            if (nums.size() != targets.size())
                rep.Add(file, rec, "rewardnum", std::to_string(nums.size()) + " amounts for " + std::to_string(targets.size()) + " stages");
            // Stops at the shorter list. A length mismatch was reported above, and going further
            // would read past the end of the other one.
            for (size_t k = 0; k < std::min(rewards.size(), nums.size()); ++k)
                CheckReward(rep, file, rec + " stage " + std::to_string(k), "reward", rewards.values[k], "rewardnum", nums[k], t);
        }
        // The flag was collected over all records, so a single record with daily 3 is enough.
        if (!festival) rep.Add(file, "", "achieves", "no festival ladder (a record with daily 3)");
    }
    // The pool keys on the template's object name, the last segment of its path: two different paths with
    // one name would share a pool.
    std::map<std::string, std::string> names;
    // The map is shared by the two loops below, so an enemy and a shot with one name are caught as
    // well.
    auto pooled = [&](const char* file, const std::string& rec, const std::string& path) {
        // CheckPrefab has already reported an empty path.
        if (path.empty()) return;
        auto [it, fresh] = names.emplace(TemplateName(path), path);
        // Records may share one template: the same path twice is fine. "Enemies/Ball" and
        // "Shots/Ball" are not, since both end in the name "Ball".
        if (!fresh && it->second != path)
            rep.Add(file, rec, "prefab", "template name \"" + it->first + "\" of \"" + path + "\" is also the name of \"" +
                                             it->second + "\"; pooled templates need unique names");
    };
    for (size_t i = 0; i < t.enemy->enemies.size(); ++i) pooled(StaticData::EnemyUrl, Rec("enemies", i), t.enemy->enemies[i].prefab);
    for (size_t i = 0; i < t.buttle->buttles.size(); ++i) pooled(StaticData::BulletUrl, Rec("buttles", i), t.buttle->buttles[i].prefab);
}


// Holds each number against fixed limits, record by record, without looking at other tables. Lists
// are split with GameTools directly rather than through Ints or U64s, because the earlier checks
// have already reported pieces that do not parse.
void CheckRanges(Report& rep, const TableView& t) {
    {
        const char* f = StaticData::LevelUrl;
        for (size_t i = 0; i < t.level->levels.size(); ++i) {
            const LevelData& d = t.level->levels[i];
            const std::string r = Rec("levels", i);
            InRange(rep, f, r, "mode", d.mode, 0, 100);
            InRange(rep, f, r, "level", d.level, 1, kWide);
            InRange(rep, f, r, "levelType", d.levelType, 0, 100);
            InRange(rep, f, r, "giftID", d.giftID, -kWide, kWide);
            InRange(rep, f, r, "passAwardType", d.passAwardType, -kWide, kWide);
            InRange(rep, f, r, "passAwardID", d.passAwardID, -kWide, kWide);
            PiecesInRange(rep, f, r, "enemyOdds", GameTools::SplitInts(d.enemyOdds), 0, kWide);
            // The bounds are those of an [a, b) pair: b may be 101, so the largest group that can
            // be drawn is 100.
            PiecesInRange(rep, f, r, "enemyScope", GameTools::SplitInts(d.enemyScope), 1, 101);
            // The same condition as in CheckLevels, so unused boss fields are not reported.
            if (d.levelType == 1) {
                PiecesInRange(rep, f, r, "bossOdds", GameTools::SplitInts(d.bossOdds), 0, kWide);
                PiecesInRange(rep, f, r, "bossScope", GameTools::SplitInts(d.bossScope), 1, 101);
            }
        }
    }
    {
        const char* f = StaticData::EnemyUrl;
        for (size_t i = 0; i < t.enemy->enemies.size(); ++i) {
            const EnemyData& d = t.enemy->enemies[i];
            const std::string r = Rec("enemies", i);
            InRange(rep, f, r, "id", d.id, 0, kWide);
            InRange(rep, f, r, "type", d.type, 0, 100);
            InRange(rep, f, r, "blood", d.blood, 1, 1e9);
            InRange(rep, f, r, "physicalRes", d.physicalRes, -kWide, kWide);
            InRange(rep, f, r, "magicRes", d.magicRes, -kWide, kWide);
            InRange(rep, f, r, "moveSpeed", d.moveSpeed, 0.05, 20);
            InRange(rep, f, r, "odds", d.odds, -kWide, kWide);
        }
    }
    {
        const char* f = StaticData::TurretUrl;
        for (size_t i = 0; i < t.turret->turrets.size(); ++i) {
            const TurretData& d = t.turret->turrets[i];
            const std::string r = Rec("turrets", i);
            InRange(rep, f, r, "id", d.id, 0, kWide);
            InRange(rep, f, r, "rare", d.rare, -kWide, kWide);
            InRange(rep, f, r, "attackScope", d.attackScope, 0.5, 100);
            InRange(rep, f, r, "attackInterval", d.attackInterval, 0.05, 60);
            PiecesInRange(rep, f, r, "launchInterval", GameTools::SplitNumbers(d.launchInterval), 0, 10);
        }
    }
    {
        const char* f = StaticData::BulletUrl;
        for (size_t i = 0; i < t.buttle->buttles.size(); ++i) {
            const ButtleData& d = t.buttle->buttles[i];
            const std::string r = Rec("buttles", i);
            InRange(rep, f, r, "id", d.id, 0, kWide);
            InRange(rep, f, r, "launchType", d.launchType, -kWide, kWide);
            InRange(rep, f, r, "type", d.type, -kWide, kWide);
            InRange(rep, f, r, "effectInterval", d.effectInterval, -kWide, kWide);
            InRange(rep, f, r, "effectATK", d.effectATK, -kWide, kWide);
            InRange(rep, f, r, "physicalATK", d.physicalATK, 0, 1e15);
            InRange(rep, f, r, "magicATK", d.magicATK, -kWide, kWide);
            InRange(rep, f, r, "speed", d.speed, 0.01, 200);
            InRange(rep, f, r, "lifeTime", d.lifeTime, 0.05, 60);
        }
    }
    {
        const char* f = StaticData::CompoundLevelUrl;
        // A value of the table itself, not of a record, so the record part stays empty and is left
        // out of the message.
        InRange(rep, f, "", "maxLevel", t.compoundLevel->maxLevel, 1, 1000);
        for (size_t i = 0; i < t.compoundLevel->compoundLevels.size(); ++i) {
            const CompoundLevelData& d = t.compoundLevel->compoundLevels[i];
            const std::string r = Rec("compoundLevels", i);
            InRange(rep, f, r, "level", d.level, 1, kWide);
            InRange(rep, f, r, "createTime", d.createTime, -kWide, kWide);
            // A single price, run through the splitter as a list of one piece. A text that does
            // not parse was reported by CheckCompoundLevels.
            PiecesInRange(rep, f, r, "buyprice", GameTools::SplitU64s(d.buyprice), 0, kMaxGold);
            InRange(rep, f, r, "buyprice2", d.buyprice2, 0, kWide);
            InRange(rep, f, r, "freeUpdateLevel", d.freeUpdateLevel, -kWide, kWide);
            InRange(rep, f, r, "freeUpdatePrice", d.freeUpdatePrice, 0, kWide);
            InRange(rep, f, r, "compoundType", d.compoundType, 0, 100);
            InRange(rep, f, r, "compoundTypeInfo", d.compoundTypeInfo, 0, kWide);
        }
        for (size_t i = 0; i < t.compound->compounds.size(); ++i) {
            InRange(rep, StaticData::CompoundUrl, Rec("compounds", i), "id", t.compound->compounds[i].id, -kWide, kWide);
            InRange(rep, StaticData::CompoundUrl, Rec("compounds", i), "initLevel", t.compound->compounds[i].initLevel, -kWide, kWide);
        }
    }
    {
        const char* f = StaticData::UpgradeUrl;
        for (size_t i = 0; i < t.upgrade->upgrades.size(); ++i) {
            const UpgradeData& d = t.upgrade->upgrades[i];
            const std::string r = Rec("upgrades", i);
            InRange(rep, f, r, "maxLevel", d.maxLevel, 1, 1000);
            PiecesInRange(rep, f, r, "basicsPrices", GameTools::SplitU64s(d.basicsPrices), 0, kMaxGold);
            PiecesInRange(rep, f, r, "jewelLevels", GameTools::SplitInts(d.jewelLevels), 1, 1000);
            PiecesInRange(rep, f, r, "jewelPrices", GameTools::SplitU64s(d.jewelPrices), 0, kWide);
            PiecesInRange(rep, f, r, "goldPrices", GameTools::SplitU64s(d.goldPrices), 0, kMaxGold);
            PiecesInRange(rep, f, r, "otherJewelPrices", GameTools::SplitU64s(d.otherJewelPrices), 0, kWide);
            // Pairs each value with its field name, so that a message can say which of the five is
            // out of range.
            const std::pair<const char*, int> vars[] = {{"var_1", d.var_1}, {"var_2", d.var_2}, {"var_3", d.var_3},
                                                        {"var_4", d.var_4}, {"var_5", d.var_5}};
            for (auto [field, v] : vars) InRange(rep, f, r, field, v, 0, 10000);
        }
    }
    {
        const char* f = StaticData::ShopUrl;
        for (auto [list, v] : {std::pair<const char*, const std::vector<ShopData>*>{"freejewel", &t.shop->freejewel},
                               std::pair<const char*, const std::vector<ShopData>*>{"freegold", &t.shop->freegold}})
            for (size_t i = 0; i < v->size(); ++i) {
                const ShopData& d = (*v)[i];
                const std::string r = Rec(list, i);
                InRange(rep, f, r, "id", d.id, 0, 1000);
                uint64_t n = 0;
                // An empty or unreadable entry is passed over silently, because CheckRest has
                // reported it.
                if (!d.itemNums.empty() && GameTools::TryParseU64(d.itemNums[0], n)) InRange(rep, f, r, "itemNums", n, 0, kWide);
                for (size_t k = 0; k < d.itemTypes.size(); ++k) InRange(rep, f, r, "itemTypes", d.itemTypes[k], -kWide, kWide);
                InRange(rep, f, r, "isHot", d.isHot, -kWide, kWide);
                InRange(rep, f, r, "tagType", d.tagType, -kWide, kWide);
            }
    }
    {
        const char* f = StaticData::TunetableUrl;
        InRange(rep, f, "", "maxDialNum", t.tunetable->maxDialNum, 0, 100);
        // Up to a week, 7 * 86400 = 604800 seconds. 0 is in range here; CheckRest refuses it when
        // the wheel gives spins.
        InRange(rep, f, "", "dialTime", t.tunetable->dialTime, 0, 7 * kMaxSeconds);
        InRange(rep, f, "", "jewelLottoPrice", t.tunetable->jewelLottoPrice, -kWide, kWide);
        // Two tables share the record type and the list name "awardPool", so the file name travels
        // with the pool to keep their messages apart.
        for (auto [file, pool] : {std::pair<const char*, const std::vector<TunetableData>*>{f, &t.tunetable->awardPool},
                                  std::pair<const char*, const std::vector<TunetableData>*>{StaticData::AwardBoxUrl, &t.awardBox->awardPool}})
            for (size_t i = 0; i < pool->size(); ++i) InRange(rep, file, Rec("awardPool", i), "odds", (*pool)[i].odds, 0, kWide);
    }
    for (auto [list, v] : {std::pair<const char*, const std::vector<FreeGiftData>*>{"freeGifts_Super", &t.freeGift->freeGifts_Super},
                           std::pair<const char*, const std::vector<FreeGiftData>*>{"freeGifts_Win", &t.freeGift->freeGifts_Win},
                           std::pair<const char*, const std::vector<FreeGiftData>*>{"freeGifts_UFO", &t.freeGift->freeGifts_UFO}})
        for (size_t i = 0; i < v->size(); ++i) {
            const FreeGiftData& d = (*v)[i];
            const std::string r = Rec(list, i);
            InRange(rep, StaticData::FreeGiftUrl, r, "id", d.id, -kWide, kWide);
            InRange(rep, StaticData::FreeGiftUrl, r, "odds", d.odds, 0, kWide);
            InRange(rep, StaticData::FreeGiftUrl, r, "jewelPrice", d.jewelPrice, 0, kWide);
            InRange(rep, StaticData::FreeGiftUrl, r, "freeType", d.freeType, -kWide, kWide);
        }
    for (size_t i = 0; i < t.onlineAward->awardDatas.size(); ++i) {
        const OnlineAwardData& d = t.onlineAward->awardDatas[i];
        InRange(rep, StaticData::OnlineAwardUrl, Rec("awardDatas", i), "id", d.id, -kWide, kWide);
        // At most 86400, since the time is compared with seconds online in one day; a later award
        // could never be reached.
        InRange(rep, StaticData::OnlineAwardUrl, Rec("awardDatas", i), "time", d.time, 1, kMaxSeconds);
    }
    for (size_t i = 0; i < t.achieve->achieves.size(); ++i) {
        const AchieveData& d = t.achieve->achieves[i];
        const std::string r = Rec("achieves", i);
        InRange(rep, StaticData::AchieveUrl, r, "id", d.id, 0, kWide);
        InRange(rep, StaticData::AchieveUrl, r, "daily", d.daily, 0, 100);
        InRange(rep, StaticData::AchieveUrl, r, "game", d.game, -kWide, kWide);
        // Thresholds are stored and split as int, and 1e9 stays below the largest 32-bit int,
        // 2147483647.
        PiecesInRange(rep, StaticData::AchieveUrl, r, "target", GameTools::SplitInts(d.target), 1, 1e9);
    }
}

// Reads one table and tells whether that worked. Failures become lines instead of leaving the
// function, so the caller can go on to the next table.
template <class T> bool LoadInto(Report& rep, const char* path, T& into) {
    try {
        std::vector<std::string> notes;
        into = GameTools::readJson<T>(path, &notes);
        // Notes are problems that did not stop the load, so the result is still true. If the read
        // throws, the notes gathered so far are dropped with the local vector.
        rep.lines.insert(rep.lines.end(), notes.begin(), notes.end());
        return true;
    } catch (const engine::Error& e) {
        // This message is taken as it is, while the general handler below puts the file in front.
        // The specific handler has to stay first, or a broader one could take its exceptions.
        rep.lines.push_back(e.what());
        return false;
    } catch (const std::exception& e) {
        // Whatever else goes wrong with one table, the others are still checked.
        rep.lines.push_back(std::string("file ") + path + ": " + e.what());
        return false;
    }
}

// Binary mode keeps line ends untouched, which CheckLanguage needs to see a CR. A file that cannot
// be opened gives an empty text, and the checks then treat it as an empty file.
std::string ReadFile(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every layout is built once in a scene of its own, as the game would build it: an unknown element type, an
// element without a name or a cut-off file shows here and not at start-up.
void CheckLayouts(Report& rep, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    // With the error_code forms, a missing directory is not an exception: is_directory is false,
    // the list stays empty and no layout is checked.
    std::error_code ec;
    if (fs::is_directory(dir, ec))
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the report come out the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const std::string name = "file Layouts/" + f.filename().string();
        try {
            // A fresh scene for each file, gone at the end of the try block, so objects left by a
            // failed layout cannot affect the next one.
            engine::Scene scene;
            engine::GameObject& canvas = scene.CreateObject("Canvas");
            // The layout is built beneath this object, so the component is in place before
            // BuildFromText runs.
            canvas.AddComponent<engine::Canvas>();
            engine::UiLayout::BuildFromText(canvas, ReadFile(f), name);
        } catch (const std::exception& e) {
            // Only this layout is given up; the loop goes on with the next file.
            rep.lines.push_back(e.what());
        }
    }
}

} // namespace

// Replaces the options as a whole, hook included; fields the caller leaves out fall back to the
// defaults of ValidatorOptions. They stay in force until the next call.
void Validator::SetOptions(ValidatorOptions options) { Options() = std::move(options); }

// Runs each check whatever the others found, so one call yields the full list, in this order. The
// pointers in t are followed without a test, so each must point to a table, though that table may
// be empty.
std::vector<std::string> Validator::CheckTables(const TableView& t) {
    Report rep;
    CheckLevels(rep, t);
    CheckEnemies(rep, t);
    CheckTurrets(rep, t);
    CheckShots(rep, t);
    CheckCompoundLevels(rep, t);
    CheckUpgrades(rep, t);
    CheckRest(rep, t);
    CheckRanges(rep, t);
    return rep.lines;
}

std::vector<std::string> Validator::CheckRegistry() {
    // The members are filled by position, so this order must match the declaration of TableView,
    // as must the list in ValidateAssets.
    TableView t{&UI_Config::levelConfig,    &UI_Config::buttleConfig,      &UI_Config::turretConfig,
                &UI_Config::compoundConfig, &UI_Config::compoundLevelConfig, &UI_Config::enemyConfig,
                &UI_Config::shopConfig,     &UI_Config::upgradeConfig,     &UI_Config::tunetableConfig,
                &UI_Config::freeGiftConfig, &UI_Config::onlineAwardConfig, &UI_Config::awardBoxConfig,
                &UI_Config::signInConfig,   &UI_Config::achieveConfig};
    return CheckTables(t);
}

// Lists the text keys a language file must hold: a fixed part, and keys derived from the tables.
// Adding a turret, gift, upgrade or achievement therefore extends the list by itself, while a new
// fixed text must be added here.
std::vector<std::string> Validator::RequiredKeys(const TableView& t) {
    std::vector<std::string> keys = {"txt_unit_day", "txt_unit_hour", "txt_unit_minute", "txt_unit_second", "txt_unit_level",
                                     "txt_prompt_freebuy_info_0", "txt_prompt_freebuy_info_1", "txt_prompt_freebuy_info_2",
                                     "txt_prompt_freebuy_info_5", "txt_tunetable_info_1", "txt_tunetable_info_2",
                                     "txt_gain_finish_gametask_title", "txt_gain_vip_everyday_awary_title", "txt_loading_info_0",
                                     "txt_save_notice", "txt_giftbox_tap"};
    for (int i = 1; i <= 3; ++i) keys.push_back("txt_guide_" + std::to_string(i));
    for (int i = 0; i <= 5; ++i) keys.push_back("txt_prompt_info_" + std::to_string(i));
    for (int k = 0; k <= 7; ++k) keys.push_back("txt_freegift_info_" + std::to_string(k));
    // A set, so that each condition type in use asks for its prompt text once, in ascending order.
    std::set<int> types;
    for (const auto& c : t.compoundLevel->compoundLevels)
        if (c.compoundType >= 1 && c.compoundType <= 6) types.insert(c.compoundType);
    for (int type : types) keys.push_back("txt_compound_prompt_" + std::to_string(type));
    // One text for each level of the merge chain: maxLevel 3 asks for txt_level_info1 to
    // txt_level_info3.
    for (int L = 1; L <= t.compoundLevel->maxLevel; ++L) keys.push_back("txt_level_info" + std::to_string(L));
    for (const auto& d : t.turret->turrets) {
        keys.push_back(d.name);
        keys.push_back(d.info);
    }
    for (const auto& d : t.upgrade->upgrades) keys.push_back(d.name);
    for (const auto* list : {&t.freeGift->freeGifts_Super, &t.freeGift->freeGifts_Win, &t.freeGift->freeGifts_UFO})
        for (const auto& d : *list) {
            keys.push_back(d.title);
            keys.push_back(d.info);
        }
    for (const auto& d : t.achieve->achieves) {
        keys.push_back(d.name);
        keys.push_back(d.info);
    }
    // Several records may name the same key. Inserting into the set tells whether a key is new,
    // and the vector keeps the order of first appearance, so a missing key is reported once.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (auto& k : keys)
        if (seen.insert(k).second) unique.push_back(k);
    return unique;
}

// Reads the text line by line as key=value, reports damaged lines, and then compares the keys
// found with RequiredKeys. The name is used for messages only.
std::vector<std::string> Validator::CheckLanguage(const std::string& name, const std::string& text, const TableView& t) {
    Report rep;
    // Each key with the one-based number of the line that first used it.
    std::map<std::string, size_t> keys;
    size_t lineNo = 0, start = 0;
    if (text.empty()) {
        // Every key would be missing: one line says it better than a hundred.
        rep.Add(name, "", "", "is empty; every text of the game would be blank");
        return rep.lines;
    }
    while (start <= text.size()) {
        // find returns npos on the last line, and min turns that into the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        ++lineNo;
        const std::string rec = "line " + std::to_string(lineNo);
        const size_t bad = InvalidUtf8At(line);
        if (bad != std::string::npos)
            rep.Add(name, rec, "", "invalid UTF-8 at byte " + std::to_string(bad + 1) + " of the line; the text would show garbage");
        // The first '=' divides the line, so a value may itself contain further ones.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // Gives a trailing line break its own message; an empty line further up gets the
            // general one.
            if (end == text.size() && line.empty() && lineNo > 1)
                rep.Add(name, rec, "", "the text ends with a line break; the last line must be a key=value line");
            else
                rep.Add(name, rec, "", "has no '='; it is skipped");
        } else {
            const std::string key = line.substr(0, eq);
            if (!line.empty() && line.back() == '\r') rep.Add(name, rec, key, "ends with a CR; the value would keep it");
            // A repeated key keeps the first line number, so each later repeat points at the same
            // line. Here the last value wins, unlike in the tables, where the first record does.
            auto [it, fresh] = keys.emplace(key, lineNo);
            if (!fresh) rep.Add(name, rec, key, "repeats the key of line " + std::to_string(it->second) + ", whose value it replaces");
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    for (const auto& key : RequiredKeys(t)) {
        // Records may leave a text field empty, which puts an empty key into the list; no language
        // file could supply it.
        if (key.empty()) continue;
        if (!keys.count(key)) rep.Add(name, "", key, "missing; the game asks for this key");
    }
    return rep.lines;
}

// Loads everything below an assets directory and returns all problems found there. An empty
// directory name keeps the current root.
std::vector<std::string> Validator::ValidateAssets(const std::string& assetsDir) {
    // The root is state shared with the rest of the program, so it is kept here and put back
    // before returning.
    const std::string savedRoot = engine::Resources::Root();
    if (!assetsDir.empty()) engine::Resources::SetRoot(assetsDir);
    Report rep;
    ConfigTables c;
    bool ok = true;
    // &= always evaluates its right side, so every table is loaded even after one has failed; &&
    // would skip the rest.
    ForEachTable(c, [&](const char* path, auto& table) { ok &= LoadInto(rep, path, table); });
    // Points into c, so the view may not outlive this function.
    TableView t{&c.level,    &c.buttle,   &c.turret,      &c.compound, &c.compoundLevel,
                &c.enemy,    &c.shop,     &c.upgrade,     &c.tunetable, &c.freeGift,
                &c.onlineAward, &c.awardBox, &c.signIn,   &c.achieve};
    // A table that did not load would read as empty and drown its real problem in missing references,
    // so cross-references are checked only once every table has loaded.
    if (ok) {
        auto tables = CheckTables(t);
        rep.lines.insert(rep.lines.end(), tables.begin(), tables.end());
    }

    namespace fs = std::filesystem;
    const fs::path langDir = fs::path(engine::Resources::Root()) / "Language";
    std::vector<fs::path> files;
    std::error_code ec;
    // Entries below the directory that are not regular files are passed over. Every file counts as
    // a language, whatever its name or extension.
    if (fs::is_directory(langDir, ec))
        for (const auto& entry : fs::directory_iterator(langDir, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // Compares whole paths, so the file must be called exactly "English", without an extension.
    if (std::find(files.begin(), files.end(), langDir / "English") == files.end())
        rep.Add("Language/English", "", "", "missing; it is the language every start falls back to");
    for (const auto& f : files) {
        // Runs even when a table failed to load. Such a table then adds only the keys that its
        // default contents lead to.
        auto lang = CheckLanguage("Language/" + f.filename().string(), ReadFile(f), t);
        rep.lines.insert(rep.lines.end(), lang.begin(), lang.end());
    }
    CheckLayouts(rep, fs::path(engine::Resources::Root()) / "Layouts");
    engine::Resources::SetRoot(savedRoot);
    return rep.lines;
}

// Prints one problem per line and a summary, and returns 0 if nothing was found and 1 otherwise,
// which suits a process exit code.
int RunValidate(const std::string& assetsDir, std::ostream& out) {
    const auto problems = Validator::ValidateAssets(assetsDir);
    for (const auto& p : problems) out << p << '\n';
    if (problems.empty())
        out << "validate: every table, language file and layout is consistent\n";
    else
        out << "validate: " << problems.size() << " problem(s) found\n";
    return problems.empty() ? 0 : 1;
}

} // namespace game
