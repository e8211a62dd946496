/*
 * Offers to replace a turret in its slot with a higher one, showing both as turning models. Init
 * fills the cards, creates the models and starts the sequence that reveals the buttons. The advert
 * and jewel roads meet in OnAccept, where the accepted flag allows one upgrade per Init. The
 * models hang under the interface's model camera, so the panel has to destroy them itself whenever
 * it is disabled, destroyed or closed.
 */
#include "game/rewards/UI_FreeUpgradeTurret.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Turret.h"
#include "game/board/Compound_Item.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/screens/UI_Top.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace game {

UI_FreeUpgradeTurret* UI_FreeUpgradeTurret::instance = nullptr;

namespace {

// A grandChild of -1 means the text sits on the child itself. A missing object or text component
// leaves the card as it is.
void SetChildText(engine::GameObject* card, int child, int grandChild, const std::string& text) {
    engine::GameObject* c = card ? card->GetChild(child) : nullptr;
    if (c && grandChild >= 0) c = c->GetChild(grandChild);
    if (auto* t = c ? c->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

// Level 7 gives "07", 12 gives "12", and longer numbers are not cut.
std::string TwoDigits(int level) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", level);
    return buf;
}

} // namespace

void UI_FreeUpgradeTurret::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_FreeUpgradeTurret");
    m_Now_Turret_Obj = &b.Element("m_Now_Turret_Obj");
    m_New_Turret_Obj = &b.Element("m_New_Turret_Obj");
    m_JewelUpdate_Btn = &b.Element("m_JewelUpdate_Btn");
    m_FreeUpdate_Btn = &b.Element("m_FreeUpdate_Btn");
    m_Return_Btn = &b.Element("m_Return_Btn");
    BindClick(m_JewelUpdate_Btn, [this] { OnClick_JewelUpdate_Btn(); });
    BindClick(m_FreeUpdate_Btn, [this] { OnClick_FreeUpdate_Btn(); });
    BindClick(m_Return_Btn, [this] { OnClick_Retrun_Btn(); });
}

void UI_FreeUpgradeTurret::OnDestroy() {
    DestroyModels();
    if (instance == this) instance = nullptr;
}

void UI_FreeUpgradeTurret::OnDisable() { DestroyModels(); }

void UI_FreeUpgradeTurret::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: at 50, a frame of
    // 0.02 s turns the model by 1 degree.
    const float turn = rotateSpeed * engine::Time::deltaTime();
    for (engine::GameObject* m : {nowTurretObj.Get(), newTurretObj.Get()})
        if (m) m->transform().Rotate({0.0f, turn, 0.0f});
}

void UI_FreeUpgradeTurret::Init(int _nowLevel, Compound_Item* _item) {
    SetShown(m_JewelUpdate_Btn, false);
    SetShown(m_FreeUpdate_Btn, false);
    SetShown(m_Return_Btn, false);
    DestroyModels();
    accepted = false;
    // The slot is held weakly because it may be gone before the offer is accepted. Without an item
    // the reference is empty, and OnAccept then only closes the panel.
    Item_Obj = _item ? engine::Weak<engine::GameObject>(&_item->gameObject()) : engine::Weak<engine::GameObject>();
    nowLevel = _nowLevel;
    const CompoundLevelData* now = UI_Config::GetCompoundLevelData(_nowLevel);
    nowTurretID = now ? now->turretId : 0;
    const TurretData* nowT = UI_Config::GetTurretData(nowTurretID);
    SetChildText(m_Now_Turret_Obj, 1, -1, nowT ? UI_Config::GetTxt(nowT->name) : std::string());
    SetChildText(m_Now_Turret_Obj, 2, 0, TwoDigits(_nowLevel));
    nowTurretObj = engine::Weak<engine::GameObject>(CreateModel(_nowLevel, nowPos));

    // Never past the chain's last record.
    newLevel = std::min(UI_Config::GetFreeUpdateGiftLevel(_nowLevel), UI_Config::compoundLevelConfig.maxLevel);
    // A level without a record leaves the price at 0, which hides the jewel button and makes its
    // click do nothing.
    const CompoundLevelData* next = UI_Config::GetCompoundLevelData(newLevel);
    newTurretID = next ? next->turretId : 0;
    jewelPrice = next ? next->freeUpdatePrice : 0;
    const TurretData* newT = UI_Config::GetTurretData(newTurretID);
    SetChildText(m_New_Turret_Obj, 2, -1, newT ? UI_Config::GetTxt(newT->name) : std::string());
    SetChildText(m_New_Turret_Obj, 3, 0, TwoDigits(newLevel));
    newTurretObj = engine::Weak<engine::GameObject>(CreateModel(newLevel, newPos));
    // A reveal still running from an earlier Init would show the return button too early: with a
    // second Init after 0.6 s, it would appear 0.4 s later instead of a full second.
    if (showId) StopSequence(showId);
    showId = StartSequence(IShowButtons());
}

engine::Sequence UI_FreeUpgradeTurret::IShowButtons() {
    SetShown(m_FreeUpdate_Btn, true);
    if (jewelPrice > 0) {
        SetShown(m_JewelUpdate_Btn, true);
        if (engine::GameObject* c = m_JewelUpdate_Btn->GetChild(0))
            if (auto* t = c->GetComponent<engine::Text>()) t->SetText(UI_Config::OnNumConversions(jewelPrice, 2));
    } else {
        SetShown(m_JewelUpdate_Btn, false);
    }
    // The return button comes one second after the offers.
    co_await engine::Wait(1.0f);
    SetShown(m_Return_Btn, true);
}

// Returns null when the camera, the level record, the turret record or the prefab is missing.
// Callers store the result in a weak reference, so Update and DestroyModels skip it.
engine::GameObject* UI_FreeUpgradeTurret::CreateModel(int level, glm::vec3 pos) {
    UI_Config* shell = UI_Config::instance;
    engine::GameObject* cam = shell ? shell->OtherCamera.Get() : nullptr;
    if (!cam) return nullptr;
    const CompoundLevelData* cl = UI_Config::GetCompoundLevelData(level);
    const TurretData* td = cl ? UI_Config::GetTurretData(cl->turretId) : nullptr;
    if (!td) return nullptr;
    const engine::Template* tpl = nullptr;
    try {
        tpl = &UI_Config::LoadObj(td->prefab);
    } catch (const std::exception& e) {
        // A prefab that fails to load costs only the model; the offer goes on with its texts and
        // buttons.
        engine::Log::Error(StaticData::TurretUrl, ": turret ", td->id, " field prefab: ", e.what());
        return nullptr;
    }
    engine::GameObject& m = scene().Instantiate(*tpl, cam);
    m.transform().SetLocalPosition(pos);
    m.transform().SetLocalEulerAngles({0.0f, 220.0f, 0.0f});
    if (auto* t = m.GetComponent<Turret>()) t->OnShowLevel_False(level);
    m.SetActive(true);
    return &m;
}

void UI_FreeUpgradeTurret::DestroyModels() {
    for (engine::Weak<engine::GameObject>* w : {&nowTurretObj, &newTurretObj}) {
        if (engine::GameObject* m = w->Get()) m->scene().Destroy(m);
        // Resetting the reference lets a second call find nothing to do, as happens when closing
        // the panel also disables it.
        w->Reset();
    }
}

void UI_FreeUpgradeTurret::OnClick_FreeUpdate_Btn() {
    if (!GameAdvert::instance || accepted) return;
    GameAdvert::instance->ShowRequestRewardBasedVideo("UpdateEquip", [this] { OnAccept(); });
}

void UI_FreeUpgradeTurret::OnClick_JewelUpdate_Btn() {
    if (accepted || jewelPrice <= 0 || !UI_Top::instance) return;
    // A failed payment ends here, with the offer still open.
    if (!UI_Top::instance->SubJewel(jewelPrice)) return;
    // The statistic gets whole jewels, so a price of 12.7 is reported as 12.
    StatisticData::OnStatistic_UseJewelSum("FreeUpdateEquip", static_cast<double>(static_cast<int>(jewelPrice)));
    OnAccept();
}

void UI_FreeUpgradeTurret::OnAccept() {
    // The advert's callback can arrive after a jewel purchase has already been accepted, so the
    // flag is tested again here and not only at the click.
    if (accepted) return;
    accepted = true;
    engine::GameObject* slotObj = Item_Obj.Get();
    Compound_Item* slot = slotObj ? slotObj->GetComponent<Compound_Item>() : nullptr;
    // Only while the bought turret still stands there: a turret moved or merged meanwhile keeps its slot.
    if (slot && slot->level == nowLevel) slot->OnCreateGift(std::to_string(newLevel), 3);
    OnClick_Retrun_Btn();
}

void UI_FreeUpgradeTurret::OnClick_Retrun_Btn() {
    DestroyModels();
    // An advert may finish after the panel was closed; there is then nothing left to close.
    if (gameObject().activeSelf()) UIManager::CloseUI(&gameObject());
}

} // namespace game
