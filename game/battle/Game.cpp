#include "game/battle/Game.h"
#include "game/rewards/GameBox_Anim_2.h"
#include "game/services/GameSound.h"
#include "game/services/StatisticData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/CreateEnemy.h"
#include "game/battle/Enemy.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_Result.h"
#include "game/screens/UI_Top.h"

#include <algorithm>
#include <cmath>

namespace game {

Game* Game::instance = nullptr;

bool Game::InTutorial() { return instance && instance->isNewbie; }

namespace {
// The main screen counts as open while its panel is shown.
bool IsMainOpen() { return UI_Main::instance && UI_Main::instance->gameObject().activeInHierarchy(); }
} // namespace

Game::Game()
    : freeGiftTime(static_cast<float>(StaticData::createBigGift_Loading)),
      UFOTime(static_cast<float>(StaticData::createUFOGift_Loading)),
      automaticModeTime(static_cast<float>(StaticData::autoModeInterval)) {}

void Game::Awake() {
    instance = this;
    UserData::SetModeSource([] { return Game::instance ? Game::instance->mode : 1; });
}

void Game::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    UserData::SetModeSource(nullptr);
}

void Game::Start() {
    OnShow_DeleteTurret_False();
    StartSequence(IStartNormalMode());
}

engine::Sequence Game::IStartNormalMode() {
    co_await engine::Wait(0.5f);
    OnGameMode(1);
}

void Game::Update() {
    skyRot = std::fmod(skyRot + skySpeed * engine::Time::deltaTime(), 360.0f);
    OnUpdate_GetCompoundItem();
    OnUpdate_IsCreateGift();
    OnCreateGetGift();
    OnUpdate_IsAutomaticMode();
    OnUpdate_IsAppearFreeGift();
    OnUpdate_IsAppearUFO();
}

void Game::OnGameMode(int _mode) {
    mode = _mode;
    if (UI_Main::instance) UI_Main::instance->OnInit_Festival_Btn();
    m_AdvertGift_list.clear();
    // Re-initialising the slots below removes every box, the big one too, so its timer runs again.
    isAppearFreeGift = false;
    if (UI_Top::instance) UI_Top::instance->Init();
    if (UI_Bottom::instance) UI_Bottom::instance->Init();
    OnInit_Scene();
    OnInit_GameSpeed();
    OnInit_TurretPosList();
    OnInit_BuyPrice();
    OnStartGame();
}

void Game::OnStartGame() {
    // The later start wins: the earlier one would only repeat what this one does.
    if (startSeq_) StopSequence(startSeq_);
    startSeq_ = StartSequence(IOnStartGame());
}

engine::Sequence Game::IOnStartGame() {
    // Out of Playing at once: the field is cleared below, and an empty wave must not read as won (nor a
    // walker as a loss) before the new level has begun.
    gameState = GameState::Init;
    isOpenGift = false;
    OnInit_Scene();
    if (IsMainOpen()) UI_Main::instance->OnShow_LevelPrompt();
    co_await engine::Wait(1.0f);
    level = std::max(UserData::GetRecentLevel(), StaticData::startLevel);
    if (IsMainOpen()) UI_Main::instance->OnInit_Level();
    if (CreateEnemy::instance) CreateEnemy::instance->Init();
    gameState = GameState::Playing;
    startSeq_ = 0;
}

// Only a level being fought ends: between the start of a level sequence and its Playing nothing counts.
void Game::OnGame_Win() {
    if (gameState != GameState::Playing) return;
    gameState = GameState::Result;
    GameSound::Play(SoundId::Win);
    StartSequence(IOnGame_Win());
}

void Game::OnGame_Fail() {
    if (gameState != GameState::Playing) return;
    gameState = GameState::Result;
    GameSound::Play(SoundId::Lose);
    StartSequence(IOnGame_Fail());
}

engine::Sequence Game::IOnGame_Win() {
    gameState = GameState::Result;
    isOpenGift = false;
    StatisticData::OnStatistic_LevelWin(level);
    if (!UserData::IsAgainChallengeLevel()) UserData::SetRecentLevel(UserData::GetRecentLevel() + 1);
    int r = engine::Random::Shared().Range(0, 10000);
    int c = std::min(StaticData::createSuccessGiftMaxOdd,
                     StaticData::createSuccessGiftOdd + level * StaticData::createSuccessGiftVar);
    // A won level puts one prize into the award box, shown flying into its button.
    if (UI_Result* result = UI_Result::Show(0)) result->OnLottoAwardBox();
    if (r >= c) co_return;
    isOpenGift = true;
    co_await engine::Wait(0.5f);
    GameTra* tra = GameTra::instance;
    if (m_SuccessGift && tra) {
        engine::GameObject& box = scene().Instantiate(*m_SuccessGift, tra->m_Other_Tra);
        if (auto* gift = box.GetComponent<GameBox_Anim_2>())
            gift->Init(successGiftPos);
        else
            box.transform().SetPosition(successGiftPos);
    }

}

bool Game::IsBossLevel(int L) {
    int n = static_cast<int>(UI_Config::levelConfig.levels.size());
    if (L >= 1 && L <= n) {
        const LevelData* rec = UI_Config::GetLevelData(1, L);
        return rec && rec->levelType == 1;
    }
    return L > n && L % StaticData::randomBossLevelVar == 0;
}

engine::Sequence Game::IOnGame_Fail() {
    gameState = GameState::Result;
    isOpenGift = false;
    int L = UserData::GetRecentLevel();
    // Stepping back below the first level would leave the player on a level that does not exist, so a
    // boss on the first level is simply replayed.
    if (IsBossLevel(L) && L - 1 >= StaticData::startLevel) {
        UserData::SetIsAgainChallengeLevel(1);
        UserData::SetRecentLevel(UserData::GetRecentLevel() - 1);
    }
    if (UI_Bottom::instance) UI_Bottom::instance->OnShowRedDot_Upgrade_True();
    StatisticData::OnStatistic_LevelFail(L);
    if (GameTra* tra = GameTra::instance; tra && tra->m_Enemy_Tra) {
        // Each despawn moves the enemy out from under the anchor; a child without an Enemy (never
        // expected) is destroyed so that the walk always ends.
        for (;;) {
            engine::GameObject* child = nullptr;
            for (engine::GameObject* c : tra->m_Enemy_Tra->children())
                if (!c->isDestroyed()) {
                    child = c;
                    break;
                }
            if (!child) break;
            if (Enemy* e = child->GetComponent<Enemy>()) {
                e->OnDespawn();
            } else {
                child->transform().SetParent(nullptr, true);
                scene().Destroy(child);
            }
        }
    }
    UI_Result::Show(1);
    co_await engine::Wait(2.0f);
}

float Game::GetDeltaTime() const { return engine::Time::deltaTime() * GameSpeed; }

void Game::OnInit_GameSpeed() {
    SetRunSpeed(UserData::GetSteedUpTime() > 0 ? static_cast<float>(StaticData::steedUpVar) : 1.0f);
}

void Game::SetRunSpeed(float _speed) { GameSpeed = isStopGame ? 0.0f : _speed; }
void Game::SetGameSpeed(float _speed) { GameSpeed = _speed; }

void Game::OnStopGame() {
    isStopGame = true;
    GameSpeed = 0;
}

void Game::OnRecoverGame() {
    isStopGame = false;
    OnInit_GameSpeed();
}

void Game::OnInit_Scene() {
    GameTra* tra = GameTra::instance;
    if (!tra) return;
    for (engine::GameObject* anchor : {tra->m_Enemy_Tra, tra->m_Bullet_Tra, tra->m_Effect_Tra}) {
        if (!anchor) continue;
        for (engine::GameObject* c : anchor->children())
            if (!c->isDestroyed()) scene().Destroy(c);
    }
}

void Game::OnInit_TurretPosList() {
    if (UserData::GetFirstGame() == 1) {
        UserData::SetTurretCompound_Item(2, 1);
        UserData::SetTurretCompound_Item(5, 1);
        UserData::SetFirstGame();
    }
    GameTra* tra = GameTra::instance;
    if (!tra || !tra->m_Turret_Tra) return;
    const auto& slots = tra->m_Turret_Tra->children();
    for (size_t i = 0; i < slots.size(); ++i) {
        glm::vec3 p = slots[i]->transform().position();
        if (std::find(turretPosList.begin(), turretPosList.end(), p) == turretPosList.end()) turretPosList.push_back(p);
        if (Compound_Item* item = slots[i]->GetComponent<Compound_Item>()) item->Init(static_cast<int>(i));
    }
}

void Game::Add_HasTurretItemList(Compound_Item* slot) {
    engine::Weak<Compound_Item> w(slot);
    if (std::find(m_HasTurretItem_List.begin(), m_HasTurretItem_List.end(), w) == m_HasTurretItem_List.end())
        m_HasTurretItem_List.push_back(w);
    std::erase(m_NoHasTurretItem_List, w);
}

void Game::Remove_HasTurretItemList(Compound_Item* slot) {
    engine::Weak<Compound_Item> w(slot);
    if (std::find(m_NoHasTurretItem_List.begin(), m_NoHasTurretItem_List.end(), w) == m_NoHasTurretItem_List.end())
        m_NoHasTurretItem_List.push_back(w);
    std::erase(m_HasTurretItem_List, w);
}

Compound_Item* Game::GetFirstFreeItem() const {
    for (const auto& w : m_NoHasTurretItem_List)
        if (Compound_Item* c = w.Get()) return c;
    return nullptr;
}

} // namespace game
