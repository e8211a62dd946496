// The loading screen: a bar that fills over a fixed time and a random tip, then the main screen.
#pragma once
#include "game/ui/UIParent.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace game {

/// With the defaults the bar takes maxValue / loadingSpeed = 2 s of engine time.
class UI_Loading : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_Loading* instance;

    engine::GameObject* m_Panel_Obj = nullptr;
    engine::Slider* m_Loading_Slider = nullptr;
    engine::Text* m_LoadingInfo_Text = nullptr;
    int infoSum = 0;          ///< number of tips ("txt_loading_info_" + n)
    float loadingSpeed = 5;   ///< progress units per second
    float maxValue = 10;      ///< progress at which loading ends
    float curValue = 0;
    bool isStart = false;     ///< the bar is running

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OpenPanel() override;

    /// A random tip, the bar back to 0 and running.
    void Init();
    /// Closes this panel, opens the main screen and starts the normal mode.
    void OnClose();
};

} // namespace game
