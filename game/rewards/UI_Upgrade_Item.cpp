/*
 * Shows one permanent upgrade with its level, present and next effect, and the prices of the next
 * level, and raises it for gold, jewels or an advertisement. Init copies the record into the row,
 * then OnLevelInit derives buttons, prices and effect texts from the saved level. All three ways
 * of paying end in OnUpgrade, which saves the new level and runs OnLevelInit again. The saved
 * level is the authority; the level field is only what the row last displayed.
 */
#include "game/rewards/UI_Upgrade_Item.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Top.h"
#include "game/services/GameAdvert.h"
#include "game/ui/PanelTools.h"

#include <cstdio>

namespace game {

namespace {

// The price text is expected on the button's first child; a button without one simply shows no
// price.
engine::Text* PriceText(engine::GameObject* btn) {
    engine::GameObject* c = btn ? btn->GetChild(0) : nullptr;
    return c ? c->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// The constants are floats; read through their shortest decimal form so that 0.008f counts as 0.008
// and the texts do not carry the float's binary error ("89.60001%").
double Decimal(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
    return std::strtod(buf, nullptr);
}

} // namespace

void UI_Upgrade_Item::Awake() {
    engine::UiBinder b(gameObject(), "UI_Upgrade_Item");
    b.Bind(m_Name_Text, "m_Name_Text");
    b.Bind(m_Level_Text, "m_Level_Text");
    b.Bind(m_CurForce_Text, "m_CurForce_Text");
    b.Bind(m_NextForce_Text, "m_NextForce_Text");
    m_Next_Obj = &b.Element("m_Next_Obj");
    m_MaxLevel_Prompt_Obj = &b.Element("m_MaxLevel_Prompt_Obj");
    m_GoldUpgrade_Btn_Obj = &b.Element("m_GoldUpgrade_Btn_Obj");
    m_JewelUpgrade_Btn_Obj = &b.Element("m_JewelUpgrade_Btn_Obj");
    m_FreeUpgrade_Btn_Obj = &b.Element("m_FreeUpgrade_Btn_Obj");
    BindClick(m_GoldUpgrade_Btn_Obj, [this] { OnClick_GoldUpgrade_Btn(); });
    BindClick(m_JewelUpgrade_Btn_Obj, [this] { OnClick_JewelUpgrade_Btn(); });
    BindClick(m_FreeUpgrade_Btn_Obj, [this] { OnClick_FreeUpgrade_Btn(); });
}

void UI_Upgrade_Item::Init(int _id) {
    id = _id;
    const UpgradeData* d = UI_Config::GetUpgradeData(_id);
    if (!d) {
        // No record: the row shows nothing to buy rather than a price from another upgrade.
        maxLevel = 0;
        // With maxLevel at 0 the saved level counts as the top one, which hides all three buttons.
        OnShowBtn(GetSavedLevel(_id));
        return;
    }
    // Every field from here on has to be filled before OnLevelInit, which prices the next level
    // from them.
    basicsPrices = 0;
    GameTools::TryParseU64(d->basicsPrices, basicsPrices);
    maxLevel = d->maxLevel;
    var_1 = d->var_1;
    var_2 = d->var_2;
    var_3 = d->var_3;
    var_4 = d->var_4;
    var_5 = d->var_5;
    jewelLevels = GameTools::Split(d->jewelLevels);
    jewelPrices = GameTools::Split(d->jewelPrices);
    goldPrices = GameTools::Split(d->goldPrices);
    otherJewelPrices = GameTools::Split(d->otherJewelPrices);
    SetText(m_Name_Text, UI_Config::GetTxt(d->name));
    OnLevelInit();
}

void UI_Upgrade_Item::OnLevelInit() {
    OnShowBtn(GetSavedLevel(id));
    OnForceInit();
}

void UI_Upgrade_Item::OnShowBtn(int _level) {
    level = _level;
    char buf[16];
    std::snprintf(buf, sizeof buf, "Lv.%02d", _level);
    SetText(m_Level_Text, buf);
    if (_level >= maxLevel) {
        SetShown(m_GoldUpgrade_Btn_Obj, false);
        SetShown(m_JewelUpgrade_Btn_Obj, false);
        SetShown(m_FreeUpgrade_Btn_Obj, false);
        SetShown(m_MaxLevel_Prompt_Obj, true);
        // A zero jewelNum also makes the jewel and advertisement handlers refuse a press.
        goldNum = jewelNum = 0;
        return;
    }
    SetShown(m_MaxLevel_Prompt_Obj, false);
    curLevelInterval = 0;
    // A list shorter than jewelLevels is a data error the validator reports; the missing entry hides
    // its offer instead of reading past the list.
    auto at = [](const std::vector<std::string>& list, size_t k) {
        uint64_t v = 0;
        bool ok = k < list.size() && GameTools::TryParseU64(list[k], v);
        return std::pair{ok, v};
    };
    bool fixed = false, goldOk = false;
    // A level named in jewelLevels takes its fixed prices from the same position in goldPrices and
    // jewelPrices. Any other level takes a formula gold price and the jewel price of its interval.
    // With jewelLevels 5, 10, 20, level 10 uses entry 1 of both fixed lists, while level 12 passes
    // 5 and 10 and uses entry 2 of otherJewelPrices. Level 3 uses entry 0. The list must ascend,
    // since the last smaller entry sets the interval.
    for (size_t k = 0; k < jewelLevels.size(); ++k) {
        int v = 0;
        // An unreadable entry is skipped but still uses up its position, so the price lists stay
        // aligned.
        if (!GameTools::TryParseInt(jewelLevels[k], v)) continue;
        if (v < _level) curLevelInterval = static_cast<int>(k) + 1;
        if (v == _level) {
            fixed = true;
            auto [g, gold] = at(goldPrices, k);
            goldOk = g;
            goldNum = g ? gold : 0;
            jewelNum = at(jewelPrices, k).second;
            break;
        }
    }
    // Between fixed levels gold is always offered; a missing jewel entry yields 0 and withdraws
    // the other two offers.
    if (!fixed) {
        goldOk = true;
        goldNum = UI_Config::GetUpgradePrice(static_cast<double>(basicsPrices), _level, var_1, var_2, var_3, var_4, var_5);
        jewelNum = at(otherJewelPrices, static_cast<size_t>(curLevelInterval)).second;
    }
    SetShown(m_GoldUpgrade_Btn_Obj, goldOk);
    SetText(PriceText(m_GoldUpgrade_Btn_Obj), UI_Config::OnNumConversions(goldNum, 2));
    // jewelNum 0 means no offer beyond gold: neither jewels nor an advertisement.
    SetShown(m_JewelUpgrade_Btn_Obj, jewelNum > 0);
    SetShown(m_FreeUpgrade_Btn_Obj, jewelNum > 0);
    SetText(PriceText(m_JewelUpgrade_Btn_Obj), UI_Config::OnNumConversions(jewelNum, 2));
}

// Formats the effect at level x as a percentage. Level 1 is the starting point, so n counts the
// steps above it and level 1 carries no bonus. An id outside 0 to 4 gives "0%".
std::string UI_Upgrade_Item::EffectText(int _id, int x) {
    const double n = x - 1;
    double v = 0;
    switch (_id) {
    case 0: v = Decimal(StaticData::upgrade_TurretAttack) * n * 100; break;
    // This is the share of the price that remains, so it falls with the level: a step of 0.008 at
    // level 3 gives (1 - 0.016) * 100, shown as "98.4%".
    case 1: v = (1 - Decimal(StaticData::upgrade_TurretPrice) * n) * 100; break;
    case 2: v = Decimal(StaticData::upgrade_Award) * n * 100; break;
    // These rates are divided by 100 to give percent, where the other cases multiply a fraction: a
    // start of 500 and a step of 50 give 6% at level 3.
    case 3: v = (StaticData::startCritRate + n * StaticData::upgrade_AttackCritRate) * 0.01; break;
    case 4: v = (Decimal(StaticData::startCritVar) + Decimal(StaticData::upgrade_AttackCritVar) * n) * 100; break;
    default: break;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    std::string s = buf;
    // A negative step multiplied by an n of zero gives negative zero, which prints with its sign.
    if (s == "-0") s = "0";
    return s + "%";
}

void UI_Upgrade_Item::OnForceInit() {
    const int L = GetSavedLevel(id);
    SetText(m_CurForce_Text, EffectText(id, L));
    SetText(m_NextForce_Text, EffectText(id, L + 1));
    // The same test as in OnShowBtn, so the next effect disappears together with the buy buttons.
    const bool top = L >= maxLevel;
    if (m_NextForce_Text) m_NextForce_Text->SetColor(top ? m_MaxLevel_Color : glm::vec4(1.0f));
    if (m_NextForce_Text) SetShown(&m_NextForce_Text->gameObject(), !top);
    SetShown(m_Next_Obj, !top);
}

void UI_Upgrade_Item::OnClick_GoldUpgrade_Btn() {
    if (IsMaxLevel() || !UI_Bottom::instance) return;
    // The amount charged is the one OnShowBtn last displayed, and the level rises only if SubGold
    // accepts it.
    if (UI_Bottom::instance->SubGold(goldNum, "Upgrade")) OnUpgrade();
}

void UI_Upgrade_Item::OnClick_JewelUpgrade_Btn() {
    if (IsMaxLevel() || jewelNum == 0 || !UI_Top::instance) return;
    if (UI_Top::instance->SubJewel(static_cast<double>(jewelNum))) OnUpgrade();
}

void UI_Upgrade_Item::OnClick_FreeUpgrade_Btn() {
    if (IsMaxLevel() || jewelNum == 0 || !GameAdvert::instance) return;
    // The level on offer is kept for the callback. If the advertisement starts at level 4 and a
    // gold press raises the row to 5 meanwhile, 5 no longer equals 4 and the advertisement adds
    // nothing.
    const int shownLevel = level;
    engine::Weak<engine::GameObject> self(&gameObject());
    GameAdvert::instance->ShowRequestRewardBasedVideo("FreeUpgrade_" + std::to_string(id), [this, self, shownLevel] {
        // The row may be gone, or already raised by another press, by the time the advert pays.
        if (!self.Get()) return;
        if (GetSavedLevel(id) == shownLevel) OnUpgrade();
    });
}

void UI_Upgrade_Item::OnUpgrade() {
    // The limit is checked again on the saved level, because an advertisement can finish long
    // after the press that passed the first check.
    if (GetSavedLevel(id) >= maxLevel) return;
    level = GetSavedLevel(id) + 1;
    // Saved before the refreshes below, since OnLevelInit reads the level back from storage.
    SetSavedLevel(id, level);
    // Upgrade 1 lowers turret prices, so the battle's buy price is recalculated at once.
    if (id == 1 && Game::instance) Game::instance->OnInit_BuyPrice();
    OnLevelInit();
}

// Ids here must match those in SetSavedLevel and EffectText, or a row would show one upgrade and
// raise another. An unknown id reads as level 1.
int UI_Upgrade_Item::GetSavedLevel(int _id) {
    switch (_id) {
    case 0: return UserData::GetTurretAttackLevel();
    case 1: return UserData::GetTurretPriceLevel();
    case 2: return UserData::GetAwardLevel();
    case 3: return UserData::GetAttackCritRateLevel();
    case 4: return UserData::GetAttackCritVarLevel();
    default: return 1;
    }
}

void UI_Upgrade_Item::SetSavedLevel(int _id, int _level) {
    switch (_id) {
    case 0: UserData::SetTurretAttackLevel(_level); break;
    case 1: UserData::SetTurretPriceLevel(_level); break;
    case 2: UserData::SetAwardLevel(_level); break;
    case 3: UserData::SetAttackCritRateLevel(_level); break;
    case 4: UserData::SetAttackCritVarLevel(_level); break;
    // An unknown id stores nothing, so its level keeps reading as 1.
    default: break;
    }
}

} // namespace game
