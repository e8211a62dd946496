/*
 * Feeds the battle with a level's enemies, then its bosses, and reports the win. Init picks the
 * level record and reads its counts, intervals and weighted kinds; FixedUpdate then releases
 * groups through OnCreateEnemy and IOnCreateBoss, which both place enemies with SpawnOne. They
 * share the gate isCreate, which is down during a release and after the last group; the win needs
 * it down, the counts met and no enemy alive. wave_ lets a waiting boss sequence notice that Init
 * has run again.
 */
#include "game/battle/CreateEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/ObjPool.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/screens/UI_Main.h"

#include <algorithm>
#include <exception>

namespace game {

CreateEnemy* CreateEnemy::instance = nullptr;

void CreateEnemy::Awake() { instance = this; }
void CreateEnemy::OnDestroy() {
    // Leaves the pointer alone when another CreateEnemy has already taken it over.
    if (instance == this) instance = nullptr;
}

// Levels within the table use their own record. Past it, multiples of randomBossLevelVar replay a
// boss level and the others a random ordinary one: were it 5 with 50 records, 52 would be ordinary
// and 55 a boss. The result may be null, which Init handles.
const LevelData* CreateEnemy::ChooseLevelData(int L) {
    const auto& levels = UI_Config::levelConfig.levels;
    int n = static_cast<int>(levels.size());
    if (L <= n) {
        const LevelData* rec = UI_Config::GetLevelData(1, L);
        if (!rec) engine::Log::Error(StaticData::LevelUrl, ": no record for mode 1, level ", L);
        return rec;
    }
    if (L % StaticData::randomBossLevelVar != 0) {
        const auto& pool = UI_Config::levelDataList;
        if (pool.empty()) {
            engine::Log::Error(StaticData::LevelUrl, ": no ordinary level to replay past the table (level ", L, ")");
            return nullptr;
        }
        int i = engine::Random::Shared().Range(0, static_cast<int>(pool.size()));
        return pool[static_cast<size_t>(i)];
    }
    if (UI_Config::bossLevelDataList.empty()) {
        engine::Log::Error(StaticData::LevelUrl, ": no boss level to replay past the table (level ", L, ")");
        return nullptr;
    }
    return UI_Config::GetBossLevelData();
}

// A bad field is logged but does not stop the level: a missing second number becomes 2, so "1"
// reads as {1, 2}.
static glm::ivec2 ReadScope(const std::string& text, int levelNo, const char* field) {
    auto parts = GameTools::SplitInts(text);
    if (!parts.ok() || parts.size() < 2)
        engine::Log::Error(StaticData::LevelUrl, ": level ", levelNo, " field ", field, " \"", text,
                           "\" is not two integers a/b");
    return {parts.At(0, 1), parts.At(1, 2)};
}

// Fills idList and nameList in step, and dic with each kind's index and the running sum of
// weights. Ids "3/5" with odds "20/80" give dic (0, 20), (1, 100) and a total of 100, the range
// SpawnOne draws from.
void CreateEnemy::LoadKinds(const std::string& ids, const std::string& odds, int levelNo, const char* field,
                            std::vector<int>& idList, std::vector<std::string>& nameList,
                            std::vector<std::pair<int, int>>& dic, int& total) {
    idList.clear();
    nameList.clear();
    dic.clear();
    total = 0;
    auto idParts = GameTools::SplitInts(ids);
    auto oddParts = GameTools::SplitInts(odds);
    if (!idParts.ok() || !oddParts.ok() || oddParts.size() < idParts.size())
        engine::Log::Error(StaticData::LevelUrl, ": level ", levelNo, " field ", field,
                           "Odds does not give one integer weight per id");
    for (size_t k = 0; k < idParts.size(); ++k) {
        int id = idParts.values[k];
        const EnemyData* kind = UI_Config::GetEnemyData(id);
        if (!kind) {
            engine::Log::Error(StaticData::LevelUrl, ": level ", levelNo, " field ", field, "IDs names enemy ", id,
                               ", which ", StaticData::EnemyUrl, " does not have");
            // A skipped id adds no weight, so the remaining kinds share the whole draw.
            continue;
        }
        const engine::Template* t = nullptr;
        try {
            t = &UI_Config::LoadObj(kind->prefab);
        } catch (const std::exception& e) {
            engine::Log::Error(StaticData::EnemyUrl, ": enemy ", id, " field prefab: ", e.what());
            continue;
        }
        // The pool gets the template here because SpawnOne later asks for it by name.
        if (ObjPool::instance) ObjPool::instance->OnAddPool(*t);
        // Read at k, the position in the record, so weights stay with their ids even after a skip.
        total += oddParts.At(k, 0);
        // The key is the index the id is about to get in idList, so this must come before the
        // push.
        dic.emplace_back(static_cast<int>(idList.size()), total);
        idList.push_back(id);
        nameList.push_back(t->name);
    }
}

void CreateEnemy::Init() {
    // Makes a boss sequence still waiting from the previous run give up when it wakes.
    ++wave_;
    // These two flags hold back both releases and the win check until every field is loaded.
    isCreate = false;
    isStart = true;
    int L = std::max(UserData::GetRecentLevel(), StaticData::startLevel);
    const LevelData* rec = ChooseLevelData(L);
    static const LevelData emptyWave{};
    // Lets everything below read rec without a null test.
    if (!rec) rec = &emptyWave;

    enemyInterval = static_cast<float>(rec->enemyInterval);
    enemyScope = ReadScope(rec->enemyScope, rec->level, "enemyScope");
    enemySum = rec->enemySum;
    curTime = 0;
    curEnemy = 0;
    LoadKinds(rec->enemyIDs, rec->enemyOdds, rec->level, "enemy", enemyID_List, enemyName_List, enemyOdds_Dic,
              enemyOdds);
    if (rec->levelType == 1) {
        isBoss = true;
        bossInterval = static_cast<float>(rec->bossInterval);
        bossScope = ReadScope(rec->bossScope, rec->level, "bossScope");
        bossSum = rec->bossSum;
        curBoss = 0;
        LoadKinds(rec->bossIDs, rec->bossOdds, rec->level, "boss", bossIDList, bossNameList, bossOddsDic, bossOdds);
    } else {
        // Boss fields of an earlier level may remain, but they are not consulted while isBoss is
        // false.
        isBoss = false;
    }
    isCreate = true;
    isStart = false;
}

void CreateEnemy::FixedUpdate() {
    Game* game = Game::instance;
    if (!game) return;
    if (game->gameState == GameState::Playing && isCreate) {
        if (curEnemy < enemySum) {
            // Init leaves curTime at 0, so the first group comes on the first playing step. The
            // timer is shared: the first boss group waits out the interval set by the last enemy
            // group.
            if (curTime <= 0)
                OnCreateEnemy();
            else
                curTime -= engine::Time::fixedDeltaTime() * game->GameSpeed;
        } else if (!isBoss || curBoss >= bossSum) {
            // Closing the gate here lets the win check below pass in this same step.
            isCreate = false;
        } else if (curTime <= 0) {
            StartSequence(IOnCreateBoss());
        } else {
            curTime -= engine::Time::fixedDeltaTime() * game->GameSpeed;
        }
    }
    // While the battle is stopped the win waits: its banner must not come up over a covering panel.
    if (!isStart && !game->isStopGame && game->gameState == GameState::Playing && !isCreate && curEnemy >= enemySum &&
        (!isBoss || curBoss >= bossSum) && GameTra::instance && GameTra::CountLive(GameTra::instance->m_Enemy_Tra) == 0)
        game->OnGame_Win();
}

void CreateEnemy::SpawnOne(const std::vector<int>& ids, const std::vector<std::string>& names,
                           const std::vector<std::pair<int, int>>& dic, int odds, float x, const char* what) {
    int r = engine::Random::Shared().Range(0, odds);
    int k = UI_Config::GetDicKey(r, dic);
    // An empty or zero-weight list has no kind to give: the release is skipped but still counted by the
    // caller, so the level can end.
    if (k < 0 || k >= static_cast<int>(ids.size())) {
        engine::Log::Error(StaticData::LevelUrl, ": level ", UserData::GetRecentLevel(), " has no ", what,
                           " kind with a weight above 0; release skipped");
        return;
    }
    if (!ObjPool::instance) return;
    engine::GameObject* obj = ObjPool::instance->GetPoolObj(names[static_cast<size_t>(k)]);
    if (!obj) return;
    Enemy* enemy = obj->GetComponent<Enemy>();
    GameTra* tra = GameTra::instance;
    // The win check counts the live objects under this node, so an enemy left outside it would not
    // hold the win back.
    if (tra && tra->m_Enemy_Tra) obj->transform().SetParent(&tra->m_Enemy_Tra->transform(), true);
    obj->transform().SetPosition(startPos);
    if (!enemy) {
        engine::Log::Error("template \"", names[static_cast<size_t>(k)], "\" has no Enemy behaviour");
        return;
    }
    enemy->Init(ids[static_cast<size_t>(k)], {x, startPos.y, startPos.z});
}

void CreateEnemy::OnCreateEnemy() {
    isCreate = false;
    int n = engine::Random::Shared().Range(enemyScope.x, enemyScope.y);
    curTime = enemyInterval;
    // Cuts the last group to what is left: with enemySum 10, 8 released and n 5, only 2 come.
    int count = curEnemy + n > enemySum ? enemySum - curEnemy : n;
    for (int i = 0; i < count; ++i) {
        float x = engine::Random::Shared().Range(Random_PosX.x, Random_PosX.y);
        SpawnOne(enemyID_List, enemyName_List, enemyOdds_Dic, enemyOdds, x, "enemy");
        ++curEnemy;
    }
    // A record whose group range gives no enemy would stall the wave for ever.
    if (count <= 0 && curEnemy < enemySum) {
        engine::Log::Error(StaticData::LevelUrl, ": level ", UserData::GetRecentLevel(),
                           " field enemyScope gives groups of no enemy; one is released");
        float x = engine::Random::Shared().Range(Random_PosX.x, Random_PosX.y);
        SpawnOne(enemyID_List, enemyName_List, enemyOdds_Dic, enemyOdds, x, "enemy");
        ++curEnemy;
    }
    isCreate = true;
}

engine::Sequence CreateEnemy::IOnCreateBoss() {
    // Stays down through the warning, so FixedUpdate starts no second sequence; the win cannot
    // come either, as curBoss is still below bossSum.
    isCreate = false;
    unsigned wave = wave_;
    // The warning comes before the first boss group only; later groups go straight to the release.
    if (curBoss <= 0) {
        if (UI_Main::instance) UI_Main::instance->OnShow_BossPanel();
        co_await engine::Wait(1.0f);
        // The level was lost or started afresh while the warning was up: its bosses never come.
        if (wave != wave_ || !Game::instance || Game::instance->gameState != GameState::Playing) co_return;
    }
    int n = engine::Random::Shared().Range(bossScope.x, bossScope.y);
    // A group of at least one keeps curBoss rising, so the level can end.
    if (n <= 0) n = 1;
    curTime = bossInterval;
    int count = curBoss + n > bossSum ? bossSum - curBoss : n;
    for (int i = 0; i < count; ++i) {
        // A single boss gets x 0; several are spread at random like ordinary enemies.
        float x = bossSum == 1 ? 0.0f : engine::Random::Shared().Range(Random_PosX.x, Random_PosX.y);
        SpawnOne(bossIDList, bossNameList, bossOddsDic, bossOdds, x, "boss");
        ++curBoss;
    }
    isCreate = true;
}

} // namespace game
