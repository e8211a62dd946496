/*
 * Shows a short message and closes it after showTime. Show opens the panel and then calls Init,
 * and that order matters: OpenPanel clears the timer and the flag, and Init sets the text and
 * starts the countdown.
 */
#include "game/screens/UI_Prompt.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/UI_Config.h"
#include "game/ui/UIManager.h"

namespace game {

UI_Prompt* UI_Prompt::instance = nullptr;

void UI_Prompt::Awake() { instance = this; }

void UI_Prompt::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_Prompt::OpenPanel() {
    isStart = false;
    time = 0;
    UIParent::OpenPanel();
}

void UI_Prompt::Init(int _type) { Init(UI_Config::GetTxt("txt_prompt_info_" + std::to_string(_type))); }

void UI_Prompt::Init(const std::string& _text) {
    if (m_Prompt_Info_Text) m_Prompt_Info_Text->SetText(_text);
    // Init leaves time alone, since OpenPanel has zeroed it; a direct call on a message already
    // showing changes the text but does not extend its stay.
    isStart = true;
}

void UI_Prompt::Update() {
    if (!isStart) return;
    // Engine time: the message reads the same at double battle speed.
    time += engine::Time::deltaTime();
    if (time >= showTime) {
        isStart = false;
        OnClose();
    }
}

void UI_Prompt::OnClose() { UIManager::CloseUI(&gameObject()); }

UI_Prompt* UI_Prompt::Show(int _type) {
    auto* p = dynamic_cast<UI_Prompt*>(UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None));
    if (p) p->Init(_type);
    return p;
}

UI_Prompt* UI_Prompt::Show(const std::string& _text) {
    auto* p = dynamic_cast<UI_Prompt*>(UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None));
    if (p) p->Init(_text);
    return p;
}

} // namespace game
