// The table validator: every cross-reference and id rule the game's code relies on, one line per problem.
#pragma once
#include "game/data/ConfigData.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace game {

/// The fourteen roots, read-only, as the checks see them (the registry of UI_Config or tables read from
/// another assets folder).
struct TableView {
    const LevelConfig* level = nullptr;
    const ButtleConfig* buttle = nullptr;
    const TurretConfig* turret = nullptr;
    const CompoundConfig* compound = nullptr;
    const CompoundLevelConfig* compoundLevel = nullptr;
    const EnemyConfig* enemy = nullptr;
    const ShopConfig* shop = nullptr;
    const UpgradeConfig* upgrade = nullptr;
    const TunetableConfig* tunetable = nullptr;
    const FreeGiftConfig* freeGift = nullptr;
    const OnlineAwardConfig* onlineAward = nullptr;
    const AwardBoxConfig* awardBox = nullptr;
    const SignInConfig* signIn = nullptr;
    const AchieveConfig* achieve = nullptr;
};

/// Checks that need the scene content (templates and sprites registered by content/). Off by default, so
/// that the tables can be validated without it.
struct ValidatorOptions {
    /// Every prefab must be a registered template and every sprite must load.
    bool checkResources = false;
    /// Launch points of a turret template (children of its launch anchor), or -1 when unknown. When set,
    /// bulletList and launchInterval must have at least that many entries.
    std::function<int(const std::string& prefab)> launchPoints;
};

class Validator {
public:
    /// Replaces the options of every later check.
    static void SetOptions(ValidatorOptions options);

    /// Every problem of the tables themselves: missing references, lists of the wrong length or that do not
    /// parse, id rules (wheel 0-5, award box and upgrades 0..n-1, sign-in days 1-7), weight totals, ordering.
    /// Each line names the file, the record and the field.
    static std::vector<std::string> CheckTables(const TableView& t);
    /// The same on the tables loaded into UI_Config (start-up can refuse inconsistent data with it).
    static std::vector<std::string> CheckRegistry();
    /// Problems of one language text (lines without '=', CR line ends, a final line break, repeated keys)
    /// and every key that the tables or the code ask for and it lacks. name is used in messages.
    static std::vector<std::string> CheckLanguage(const std::string& name, const std::string& text, const TableView& t);
    /// Every key the code and the tables ask for.
    static std::vector<std::string> RequiredKeys(const TableView& t);
    /// Loads every table and language file below assetsDir (empty: the current assets folder) and checks
    /// them all, without touching UI_Config's registry.
    static std::vector<std::string> ValidateAssets(const std::string& assetsDir);
};

/// `bulwark validate [--assets DIR]`: prints one line per problem and a summary; returns the exit status
/// (0 when nothing was found, 1 otherwise).
int RunValidate(const std::string& assetsDir, std::ostream& out);

} // namespace game
