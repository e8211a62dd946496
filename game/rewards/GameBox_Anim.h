// A gift box standing in a board slot: it drops in, wobbles, and opens into a turret (kind 0) or into
// the gift offer or rating prompt (kind 1, the big gift box).
#pragma once
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

/// Made by the slot (Compound_Item::OnCreateGift), opened by a tap on the slot or, kind 0 only, by
/// itself after autoOpenTime seconds.
class GameBox_Anim : public engine::Behaviour {
public:
    engine::Weak<engine::GameObject> m_Box_Obj; ///< the visible box, child of this object
    glm::vec3 endPos{0.0f, 2.5f, 0.0f};        ///< local position the visible box drops from
    float rotate = 20;                          ///< wobble angle, degrees
    float rotateTime = 0.25f;                   ///< seconds of one wobble step
    int itemID = -1;                            ///< the slot it stands in
    std::vector<std::string> levelIDs;          ///< levels it may hold

    /// Stores the slot and levels ('/'-separated), stands above _pos under the "other" anchor and
    /// drops in. _type 0 holds turret levels, 1 is the big gift box.
    void Init(int _itemid, const std::string& _levelids, glm::vec3 _pos, int _type);
    /// Counts a kind-0 box towards opening by itself.
    void Update() override;
    /// Kind 1 opens the big gift, any other kind the turret box.
    void OnClick_OpenGift_Btn();
    /// The slot gets a turret of a level drawn from levelIDs (the current buy level when the list is
    /// empty); the box goes.
    void OnOpenGift_0();
    /// The slot is emptied and the gift offer (or, on some occasions, the rating prompt) opens.
    void OnOpenGift_1();

    int GetType() const { return type; }
    bool IsCanOpen() const { return isCanOpen; }
    float autoOpenTime = 10; ///< seconds until a kind-0 box opens by itself

private:
    engine::Sequence IDrop();
    int DrawLevel() const;

    float time = 0;
    bool isCanOpen = false;
    int type = 0;
};

} // namespace game
