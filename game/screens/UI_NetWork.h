// The network check: covers the game while the internet is unreachable (only with the switch on).
#pragma once
#include "game/ui/UIParent.h"

namespace game {

class UI_NetWork : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_NetWork* instance;

    engine::GameObject* m_Refresh_Btn_Obj = nullptr; ///< retry, shown 1.5 s after opening
    engine::GameObject* m_LoadingImg_Obj = nullptr;  ///< spinner
    float angle = 45;          ///< degrees per spinner step
    float intervalTime = 0.5f; ///< seconds between steps
    float time = 0; ///< seconds since the last spinner step
    bool isStart = false; ///< the spinner turns (set by Init)

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OpenPanel() override;

    /// Hides the retry button for 1.5 s and starts the spinner.
    void Init();
    /// Closes the panel when the internet is back; otherwise nothing.
    void OnClick_Refresh_Btn();

private:
    engine::Sequence IShowRefresh();
};

} // namespace game
