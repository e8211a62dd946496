/*
 * Fills a progress bar frame by frame and hands over to the main screen once it is full. Opening
 * the panel runs Init, which resets the bar and sets isStart; Update does nothing without that
 * flag. At the maximum OnClose swaps the panels and puts the battle, if there is one, into mode 1.
 */
#include "game/screens/UI_Loading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/ui/UIManager.h"

namespace game {

UI_Loading* UI_Loading::instance = nullptr;

void UI_Loading::Awake() { instance = this; }

void UI_Loading::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_Loading::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_Loading::Init() {
    isStart = false;
    if (infoSum > 0 && m_LoadingInfo_Text) {
        int n = engine::Random::Shared().Range(0, infoSum);
        m_LoadingInfo_Text->SetText(UI_Config::GetTxt("txt_loading_info_" + std::to_string(n)));
    }
    curValue = 0;
    if (m_Loading_Slider) {
        m_Loading_Slider->SetMaxValue(maxValue);
        m_Loading_Slider->SetValue(0);
    }
    isStart = true;
}

void UI_Loading::Update() {
    if (!isStart) return;
    // With detectionNetwork at 1 a lost connection freezes the bar at its current value; it goes
    // on from there when the connection returns.
    if (StaticData::detectionNetwork == 1 && !engine::Platform::IsInternetReachable()) return;
    if (curValue >= maxValue) {
        // Cleared before OnClose, so a further Update cannot open the main screen a second time.
        isStart = false;
        OnClose();
    } else {
        curValue += engine::Time::deltaTime() * loadingSpeed;
    }
    if (m_Loading_Slider) m_Loading_Slider->SetValue(curValue);
}

void UI_Loading::OnClose() {
    UIManager::CloseUI(&gameObject());
    UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    if (Game::instance) Game::instance->OnGameMode(1);
}

} // namespace game
