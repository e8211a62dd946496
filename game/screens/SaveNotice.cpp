#include "game/screens/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/UI_Config.h"
#include "game/ui/UIManager.h"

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
    pending_ = false;
    if (m_Banner_Obj) m_Banner_Obj->SetActive(false);
}

void SaveNotice::Update() {
    const bool saving = engine::SettingsStore::Current().IsSaving();
    if (wasSaving_ && !saving) {
        if (m_Notice_Text) m_Notice_Text->SetText(UI_Config::GetTxt("txt_save_notice"));
        pending_ = true;
        time_ = 0;
    }
    wasSaving_ = saving;
    // Shown over the main screen only: over the loading screen or a panel it would hide part of them, and
    // its time would pass unread.
    engine::GameObject* loading = UIManager::GetUi(UIID::UI_Loading);
    const bool clear = UIManager::CurUIID() == UIID::UI_Main && !(loading && loading->activeInHierarchy());
    if (pending_ && clear) {
        // Real time: the notice reads the same at double speed.
        time_ += engine::Time::unscaledDeltaTime();
        if (time_ >= showTime) pending_ = false;
    }
    if (m_Banner_Obj && m_Banner_Obj->activeSelf() != (pending_ && clear)) m_Banner_Obj->SetActive(pending_ && clear);
}

} // namespace game
