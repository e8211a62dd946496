// The banner that tells the player, once per spell, that progress cannot be saved for now.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Text;
class Button;
} // namespace engine

namespace game {

/// Watches the settings store: when it stops saving (full disk, unreadable or read-only file) the banner
/// shows "txt_save_notice" over the main screen (it waits while the loading screen or a panel is up) for
/// showTime seconds of real time or until tapped, and does not come back until saving has worked again
/// and failed anew. It never blocks play: only the banner itself takes touches.
class SaveNotice : public engine::Behaviour {
public:
    static SaveNotice* instance;

    engine::GameObject* m_Banner_Obj = nullptr; ///< the banner, hidden while saving works
    engine::Text* m_Notice_Text = nullptr;      ///< its message
    engine::Button* m_Banner_Btn = nullptr;     ///< the banner as a button: a tap hides it
    float showTime = 8.0f;                      ///< seconds the banner stays

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// True while the banner is on screen.
    bool IsShown() const;

private:
    void Hide();
    bool wasSaving_ = true;
    bool pending_ = false; ///< to be shown, or being shown, until its time is up
    float time_ = 0;
};

} // namespace game
