// One row of the upgrade panel: level, current and next effect, and the gold, jewel and advertisement
// offers of the next level.
#pragma once
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

/// A row binds its elements by name when it is created (layout UI_Upgrade_Item); the gold and jewel
/// buttons hold their price text as child 0.
class UI_Upgrade_Item : public engine::Behaviour {
public:
    int id = 0; ///< 0 attack, 1 price, 2 reward, 3 critical rate, 4 critical strength
    engine::Text* m_Name_Text = nullptr;
    engine::Text* m_Level_Text = nullptr;
    engine::Text* m_CurForce_Text = nullptr;
    engine::Text* m_NextForce_Text = nullptr;
    engine::GameObject* m_Next_Obj = nullptr;
    engine::GameObject* m_MaxLevel_Prompt_Obj = nullptr;
    engine::GameObject* m_GoldUpgrade_Btn_Obj = nullptr;
    engine::GameObject* m_JewelUpgrade_Btn_Obj = nullptr;
    engine::GameObject* m_FreeUpgrade_Btn_Obj = nullptr;
    uint64_t basicsPrices = 0;
    uint64_t goldNum = 0;  ///< gold price of the next level; 0 with the gold offer hidden
    uint64_t jewelNum = 0; ///< jewel price of the next level; 0 means neither jewel nor advert offer
    int level = 1;
    int var_1 = 0, var_2 = 0, var_3 = 0, var_4 = 0, var_5 = 0;
    glm::vec4 m_MaxLevel_Color{1.0f, 0.85f, 0.3f, 1.0f}; ///< the next text's colour at the top level

    void Awake() override;

    /// Loads the record of _id and draws the row.
    void Init(int _id);
    /// Reads the saved level, then buttons and effects.
    void OnLevelInit();
    /// Prices and buttons of the next level (or the top-level look).
    void OnShowBtn(int _level);
    /// Current and next effect texts.
    void OnForceInit();
    void OnClick_GoldUpgrade_Btn();
    void OnClick_JewelUpgrade_Btn();
    void OnClick_FreeUpgrade_Btn();
    /// One level up (saved; the price upgrade refreshes the buy button), then the row again.
    void OnUpgrade();

    bool IsMaxLevel() const { return level >= maxLevel; }
    /// The effect of upgrade _id at level x, as a person writes it: up to 7 significant digits, no
    /// trailing zeros, then "%" ("89.6%").
    static std::string EffectText(int _id, int x);
    /// The saved level of upgrade _id (1 for an unknown id).
    static int GetSavedLevel(int _id);
    /// Saves the level of upgrade _id with its own setter.
    static void SetSavedLevel(int _id, int _level);

private:
    int curLevelInterval = 0;
    int maxLevel = 0;
    std::vector<std::string> jewelLevels, jewelPrices, goldPrices, otherJewelPrices;
};

} // namespace game
