/*
 * Lists turret levels as rows under one container, reusing the children already there and asking
 * rowFactory only for a missing one. Each opening refreshes the rows before the base class opens
 * the panel. A row's child index is its level minus one, and both Init and GetItem depend on that
 * order.
 */
#include "game/rewards/UI_TurretShop.h"

#include "engine/ui/UiLayout.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/UI_TurretShop_Item.h"

namespace game {

UI_TurretShop* UI_TurretShop::instance = nullptr;

void UI_TurretShop::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_TurretShop");
    m_Content_Tra = &b.Element("m_Content_Tra");
}

void UI_TurretShop::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_TurretShop::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_TurretShop::Init() {
    if (!m_Content_Tra) return;
    const int top = UserData::GetTurretCompoundLevel();
    const int maxLevel = UI_Config::compoundLevelConfig.maxLevel;
    int shown = 0;
    for (int level = 1; level <= maxLevel; ++level) {
        // With a highest level of 4, rows 1 to 5 are built, and row 5 shows itself locked.
        if (level > top + 1) break;
        engine::GameObject* row = m_Content_Tra->GetChild(level - 1);
        if (!row && rowFactory) row = rowFactory(*m_Content_Tra);
        if (!row) break;
        row->SetActive(true);
        if (auto* item = row->GetComponent<UI_TurretShop_Item>()) item->Init(level - 1, level);
        shown = level;
    }
    // Rows left over from a longer list are hidden, which GetItem treats as absent.
    for (int i = shown; m_Content_Tra->GetChild(i); ++i) m_Content_Tra->GetChild(i)->SetActive(false);
}

UI_TurretShop_Item* UI_TurretShop::GetItem(int level) const {
    engine::GameObject* row = m_Content_Tra ? m_Content_Tra->GetChild(level - 1) : nullptr;
    if (!row || !row->activeSelf()) return nullptr;
    return row->GetComponent<UI_TurretShop_Item>();
}

} // namespace game
