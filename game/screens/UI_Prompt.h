// The one-line message: not enough gold, no free slot, no advert and the like; closes by itself.
#pragma once
#include "game/ui/UIParent.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

/// An overlay: opening it leaves the current panel id alone. Counts in engine time.
class UI_Prompt : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_Prompt* instance;

    engine::Text* m_Prompt_Info_Text = nullptr; ///< the message
    float showTime = 1.5f;                      ///< seconds the message stays
    float time = 0;                             ///< seconds shown so far
    bool isStart = false;                       ///< the countdown runs

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OpenPanel() override;

    /// The language text "txt_prompt_info_" + kind (0 no slot, 1 gold, 2 jewels, 3 no advert, 4 add-jewel
    /// cooling down, 5 festival gold); starts the countdown.
    void Init(int _type);
    /// A ready text, shown unchanged; starts the countdown.
    void Init(const std::string& _text);
    /// Closes the panel at once.
    void OnClose();

    /// Opens the prompt through the panel manager and gives it the kind; nothing when there is no prompt
    /// panel. Returns the panel or nullptr.
    static UI_Prompt* Show(int _type);
    /// The same with a ready text.
    static UI_Prompt* Show(const std::string& _text);
};

} // namespace game
