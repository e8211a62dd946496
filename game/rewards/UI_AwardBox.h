// The award box: nine saved places of rewards won at the end of levels, all collected at once for a
// rewarded advertisement.
#pragma once
#include "game/ui/UIParent.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

/// Panel UI_AwardBox. m_Award_List_Tra holds the nine places, each with icon (child 0) and amount
/// (child 1).
class UI_AwardBox : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_AwardBox* instance;
    static constexpr int kPlaces = 9;

    engine::GameObject* m_Award_List_Tra = nullptr;
    engine::GameObject* m_FreeDraw_Btn_Obj = nullptr; ///< collect all for an advertisement
    engine::GameObject* m_Return_Btn_Obj = nullptr;
    std::vector<int> awardTypes;         ///< kinds of the filled places, in place order
    std::vector<std::string> awardNums;  ///< their amounts
    std::vector<glm::vec3> awardPos;     ///< their positions (interface points)

    /// Binds the elements and buttons; throws engine::Error naming the layout when one is missing.
    void Awake() override;
    void OnDestroy() override;
    /// Init, then the base opening.
    void OpenPanel() override;
    /// Reports the opening and reads the nine places.
    void Init();
    /// With prizes: asks for the advertisement "AwardBoxDraw"; with none there is nothing to watch
    /// for and the panel closes.
    void OnClick_FreeDraw_Btn();
    /// Grants what was collected at opening, empties exactly those places and closes. A festival turret
    /// needs a free slot; without one it stays in its place.
    void OnDraw();
    void OnClick_Return_Btn();

private:
    std::vector<int> awardPlaces; ///< place index of each collected entry
};

} // namespace game
