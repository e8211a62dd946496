/*
 * Sends one reward to the gain panel, or straight to GameAward when opening UI_Gain does not yield
 * a UIAwardPanel.
 */
#include "game/rewards/GainTools.h"

#include "engine/core/GameObject.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UIAwardPanel.h"
#include "game/ui/UIManager.h"

namespace game {

void OpenGainOrGrant(UIID from, int type, const std::string& num, const engine::GameObject* source) {
    if (auto* gain = dynamic_cast<UIAwardPanel*>(UIManager::OpenUI(UIID::UI_Gain, from))) {
        gain->Init(type, num, 0, 0, true);
        return;
    }
    // A null source makes the icons start at the canvas origin.
    if (GameAward::instance)
        GameAward::instance->OnAddAwardAnim(type, num, source ? GameAward::UiPoint(*source) : glm::vec3(0.0f));
}

} // namespace game
