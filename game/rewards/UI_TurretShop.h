// The turret shop: turret levels from 1 to one above the highest reached.
#pragma once
#include "game/ui/UIParent.h"

#include <functional>

namespace game {

class UI_TurretShop_Item;

/// Panel UI_TurretShop. Rows live under m_Content_Tra; a missing row is made with rowFactory, which
/// the scene sets (the copy of the row template).
class UI_TurretShop : public UIParent {
public:
    static UI_TurretShop* instance;

    engine::GameObject* m_Content_Tra = nullptr;
    std::function<engine::GameObject*(engine::GameObject& container)> rowFactory;

    void Awake() override;
    void OnDestroy() override;
    void OpenPanel() override;
    /// Builds the rows.
    void Init();
    /// The shown row of a turret level, or nullptr.
    UI_TurretShop_Item* GetItem(int level) const;
};

} // namespace game
