#include "game/screens/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/UI_Config.h"

namespace game {

SaveNotice* SaveNotice::instance = nullptr;

void SaveNotice::Awake() {
    instance = this;
    if (m_Banner_Obj) m_Banner_Obj->SetActive(false);
    if (m_Banner_Btn) m_Banner_Btn->onClick.AddListener([this] { Hide(); });
}

void SaveNotice::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool SaveNotice::IsShown() const { return m_Banner_Obj && m_Banner_Obj->activeSelf(); }

void SaveNotice::Hide() {
    if (m_Banner_Obj) m_Banner_Obj->SetActive(false);
}

void SaveNotice::Update() {
    const bool saving = engine::SettingsStore::Current().IsSaving();
    if (wasSaving_ && !saving && m_Banner_Obj) {
        if (m_Notice_Text) m_Notice_Text->SetText(UI_Config::GetTxt("txt_save_notice"));
        m_Banner_Obj->SetActive(true);
        time_ = 0;
    }
    wasSaving_ = saving;
    if (!IsShown()) return;
    // Real time: the notice reads the same at double speed and while an advert holds the game.
    time_ += engine::Time::unscaledDeltaTime();
    if (time_ >= showTime) Hide();
}

} // namespace game
