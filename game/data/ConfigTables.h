// The fourteen configuration tables side by side, for reading all of them before any is used.
#pragma once
#include "game/data/ConfigData.h"
#include "game/data/StaticData.h"

namespace game {

/// One of each table; filled by ForEachTable, then moved into UI_Config or checked by Validator.
struct ConfigTables {
    LevelConfig level;
    ButtleConfig buttle;
    TurretConfig turret;
    CompoundConfig compound;
    CompoundLevelConfig compoundLevel;
    EnemyConfig enemy;
    ShopConfig shop;
    UpgradeConfig upgrade;
    TunetableConfig tunetable;
    FreeGiftConfig freeGift;
    OnlineAwardConfig onlineAward;
    AwardBoxConfig awardBox;
    SignInConfig signIn;
    AchieveConfig achieve;
};

/// Calls f(assetPath, table) for every table of t, always in the same order (the order problems are
/// reported in).
template <class F> void ForEachTable(ConfigTables& t, F&& f) {
    f(StaticData::LevelUrl, t.level);
    f(StaticData::BulletUrl, t.buttle);
    f(StaticData::TurretUrl, t.turret);
    f(StaticData::CompoundUrl, t.compound);
    f(StaticData::CompoundLevelUrl, t.compoundLevel);
    f(StaticData::EnemyUrl, t.enemy);
    f(StaticData::ShopUrl, t.shop);
    f(StaticData::UpgradeUrl, t.upgrade);
    f(StaticData::TunetableUrl, t.tunetable);
    f(StaticData::FreeGiftUrl, t.freeGift);
    f(StaticData::OnlineAwardUrl, t.onlineAward);
    f(StaticData::AwardBoxUrl, t.awardBox);
    f(StaticData::SignInUrl, t.signIn);
    f(StaticData::AchieveUrl, t.achieve);
}

} // namespace game
