// Field gifts of the controller: the free gift box on its saved stamp, the advertisement gift queue, the
// big gift box and the UFO timers, and catching the UFO.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/UFO_Anim.h"
#include "game/rewards/UI_BigGift.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* kCreatGift = "CreatGift";

// The first n free slots, as they stand now (placing a box takes a slot off the list).
std::vector<Compound_Item*> FreeSlots(const Game& g, size_t n) {
    std::vector<Compound_Item*> out;
    for (const auto& w : g.m_NoHasTurretItem_List) {
        if (out.size() >= n) break;
        if (Compound_Item* c = w.Get()) out.push_back(c);
    }
    return out;
}
} // namespace

void Game::OnUpdate_IsCreateGift() {
    if (!isMain) return;
    if (UI_Config::GetTimeDifference(UserData::GetTodayTime(kCreatGift)) >= StaticData::createGiftInterval) OnCreateGift();
}

void Game::OnCreateGift() {
    if (isCreateBox) return;
    isCreateBox = true;
    Compound_Item* slot = GetFirstFreeItem();
    if (!slot) {
        // The stamp stays old, so a box drops as soon as a slot is free again.
        isCreateBox = false;
        return;
    }
    if (m_AdvertGift_list.empty()) {
        if (slot->itemState == CompoundState::NoHas) slot->OnCreateGift(freeGiftLevels, 1);
        UserData::SetTodayTime(kCreatGift);
    } else {
        if (slot->itemState == CompoundState::NoHas) slot->OnCreateGift(m_AdvertGift_list.front(), 2);
        m_AdvertGift_list.erase(m_AdvertGift_list.begin());
    }
    isCreateBox = false;
}

void Game::OnCreateGetGift() {
    if (!isMain || isCreateBox || m_AdvertGift_list.empty() || !GetFirstFreeItem()) return;
    isCreateBox = true;
    for (Compound_Item* slot : FreeSlots(*this, m_AdvertGift_list.size())) {
        if (slot->itemState == CompoundState::NoHas) slot->OnCreateGift(m_AdvertGift_list.front(), 2);
        m_AdvertGift_list.erase(m_AdvertGift_list.begin());
    }
    isCreateBox = false;
}

void Game::Add_AdvertGift_List(const std::string& _levelIds) {
    size_t start = 0;
    for (;;) {
        size_t slash = _levelIds.find('/', start);
        std::string part = _levelIds.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) m_AdvertGift_list.push_back(std::move(part));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    OnCreateGetGift();
}

void Game::OnUpdate_IsAppearFreeGift() {
    // A box that went by another road (its slot re-made, the mode switched) frees the timer too.
    if (isAppearFreeGift && !bigGiftObj) isAppearFreeGift = false;
    if (isAppearFreeGift) return;
    if (freeGiftTime >= 0) freeGiftTime -= engine::Time::deltaTime();
    if (freeGiftTime >= 0) return;
    freeGiftTime = static_cast<float>(StaticData::createBigGiftInterval);
    if (Compound_Item* slot = GetFirstFreeItem()) {
        isAppearFreeGift = true;
        slot->OnCreateGift("0", 4);
        bigGiftObj = slot->boxObj;
        if (!bigGiftObj) isAppearFreeGift = false; // a scene without the big box template
    }
}

void Game::OnUpdate_IsAppearUFO() {
    if (isAppearUFO && !ufoObj) isAppearUFO = false; // it went by another road
    if (isAppearUFO) return;
    if (UFOTime >= 0) UFOTime -= engine::Time::deltaTime();
    if (UFOTime >= 0) return;
    isAppearUFO = true;
    UFOTime = static_cast<float>(StaticData::createUFOGiftInterval);
    GameTra* tra = GameTra::instance;
    if (!m_UFO || !tra || !tra->m_Other_Tra) {
        isAppearUFO = false; // a scene without a UFO keeps counting, harmlessly
        return;
    }
    engine::GameObject& ufo = scene().Instantiate(*m_UFO, tra->m_Other_Tra);
    ufoObj = engine::Weak<engine::GameObject>(&ufo);
    if (auto* anim = ufo.GetComponent<UFO_Anim>()) anim->Init();
}

void Game::OnCreateOffLineGift(float offlineTime) {
    if (offlineTime <= 0) return;
    const size_t boxes = static_cast<size_t>(offlineTime / static_cast<float>(StaticData::createGiftInterval));
    for (Compound_Item* slot : FreeSlots(*this, boxes))
        if (slot->itemState == CompoundState::NoHas) slot->OnCreateGift(freeGiftLevels, 1);
}

void Game::OnCatchUFO(engine::GameObject* ufo) {
    // The ray may hit a part of the saucer; the whole UFO goes.
    for (engine::GameObject* o = ufo; o; o = o->parent())
        if (o->GetComponent<UFO_Anim>()) {
            ufo = o;
            break;
        }
    if (ufo) scene().Destroy(ufo);
    isAppearUFO = false;
    if (auto* big = dynamic_cast<UI_BigGift*>(UIManager::OpenUI(UIID::UI_BigGift, UIID::UI_None))) big->Init(2);
}

} // namespace game
