// The free-upgrade offer: the turret just bought may become a higher one, boxed in the same slot, for
// a rewarded advertisement or for jewels.
#pragma once
#include "game/ui/UIParent.h"

#include <glm/glm.hpp>

namespace game {

class Compound_Item;

/// Panel UI_FreeUpgradeTurret. The two cards show name (now: child 1, new: child 2) and a level plate
/// (now: child 2, new: child 3) whose child 0 is the level text; the jewel button's child 0 its price.
/// Both models turn under the interface's model camera.
class UI_FreeUpgradeTurret : public UIParent {
public:
    static UI_FreeUpgradeTurret* instance;

    glm::vec3 nowPos{-1.5f, -0.35f, 2.0f};
    glm::vec3 newPos{1.5f, -0.35f, 2.0f};
    engine::Weak<engine::GameObject> nowTurretObj;
    engine::Weak<engine::GameObject> newTurretObj;
    engine::GameObject* m_Now_Turret_Obj = nullptr;
    engine::GameObject* m_New_Turret_Obj = nullptr;
    engine::GameObject* m_JewelUpdate_Btn = nullptr;
    engine::GameObject* m_FreeUpdate_Btn = nullptr;
    engine::GameObject* m_Return_Btn = nullptr;
    engine::Weak<engine::GameObject> Item_Obj; ///< the slot holding the bought turret
    double jewelPrice = 0;
    int nowTurretID = 0, nowLevel = 0, newTurretID = 0, newLevel = 0;

    void Awake() override;
    void OnDestroy() override;
    /// Turns both models.
    void Update() override;
    /// Removes the models when the panel goes away by any road.
    void OnDisable() override;

    void Init(int _nowLevel, Compound_Item* _item);
    void OnClick_FreeUpdate_Btn();
    void OnClick_JewelUpdate_Btn();
    void OnClick_Retrun_Btn();

private:
    engine::GameObject* CreateModel(int level, glm::vec3 pos);
    void DestroyModels();
    void OnAccept();
    engine::Sequence IShowButtons();
    float rotateSpeed = 50;
    bool accepted = false;
    engine::SequenceId showId = 0;
};

} // namespace game
