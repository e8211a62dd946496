// The upgrade panel: one row per permanent upgrade, rebuilt at every opening.
#pragma once
#include "game/ui/UIParent.h"

#include <functional>

namespace game {

class UI_Upgrade_Item;

/// Panel UI_Upgrade. Rows live under m_UpgradeList_Tra; a missing row is made with rowFactory, which
/// the scene sets (the copy of the row template).
class UI_Upgrade : public UIParent {
public:
    static UI_Upgrade* instance;

    engine::GameObject* m_UpgradeList_Tra = nullptr;
    /// Makes one more row under the container; nullptr or empty means the scene holds every row.
    std::function<engine::GameObject*(engine::GameObject& container)> rowFactory;

    void Awake() override;
    void OnDestroy() override;
    void OpenPanel() override;
    /// One row per upgrade record, in id order.
    void OnUpgradeListInit();
    /// The row of upgrade id, or nullptr.
    UI_Upgrade_Item* GetItem(int id) const;
};

} // namespace game
