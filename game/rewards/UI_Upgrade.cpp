/*
 * Keeps one row per upgrade record, refreshed before each opening. The record index serves as both
 * child position and upgrade id, so the children must stay in record order for GetItem to find the
 * right row.
 */
#include "game/rewards/UI_Upgrade.h"

#include "engine/ui/UiLayout.h"
#include "game/data/UI_Config.h"
#include "game/rewards/UI_Upgrade_Item.h"

namespace game {

UI_Upgrade* UI_Upgrade::instance = nullptr;

void UI_Upgrade::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_Upgrade");
    m_UpgradeList_Tra = &b.Element("m_UpgradeList_Tra");
}

void UI_Upgrade::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_Upgrade::OpenPanel() {
    OnUpgradeListInit();
    UIParent::OpenPanel();
}

void UI_Upgrade::OnUpgradeListInit() {
    if (!m_UpgradeList_Tra) return;
    const int n = static_cast<int>(UI_Config::upgradeConfig.upgrades.size());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* row = m_UpgradeList_Tra->GetChild(i);
        if (!row && rowFactory) row = rowFactory(*m_UpgradeList_Tra);
        // A row that can neither be found nor made ends the list, since later ids would land on
        // the wrong child.
        if (!row) break;
        row->SetActive(true);
        if (auto* item = row->GetComponent<UI_Upgrade_Item>()) item->Init(i);
    }
    // Rows beyond the records (a shorter table after a reload) are not offered.
    for (int i = n; m_UpgradeList_Tra->GetChild(i); ++i) m_UpgradeList_Tra->GetChild(i)->SetActive(false);
}

// Unlike the turret shop's lookup, this also returns a hidden row; only a missing child or
// component gives nullptr.
UI_Upgrade_Item* UI_Upgrade::GetItem(int id) const {
    engine::GameObject* row = m_UpgradeList_Tra ? m_UpgradeList_Tra->GetChild(id) : nullptr;
    return row ? row->GetComponent<UI_Upgrade_Item>() : nullptr;
}

} // namespace game
