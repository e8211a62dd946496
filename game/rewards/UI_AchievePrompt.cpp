/*
 * Announces reached targets one banner at a time. UI_Config reports progress through a callback,
 * OnProgress shows a newly reached target at once or queues it, and the timer in Update closes the
 * banner and brings up the next. A banner counts as free when shown_ is null and its object is
 * inactive. A tap drops the queue and leads to the achievement panel.
 */
#include "game/rewards/UI_AchievePrompt.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/GameTools.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Loading.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <string>

namespace game {

UI_AchievePrompt* UI_AchievePrompt::instance = nullptr;

void UI_AchievePrompt::Awake() {
    instance = this;
    BindClick(m_Prompt_Btn_Obj, [this] { OnClick_Prompt_Btn(); });
    // The callback looks up instance on each call instead of holding this, and OnDestroy removes
    // it, so progress reported without a notice object is ignored.
    UI_Config::onProgress = [](const AchieveData& data) {
        if (instance) instance->OnProgress(data);
    };
}

void UI_AchievePrompt::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    UI_Config::onProgress = nullptr;
}

void UI_AchievePrompt::OpenPanel() {
    shownFor_ = 0;
    gameObject().transform().SetAsLastSibling();
    UIParent::OpenPanel();
}

void UI_AchievePrompt::Init(const AchieveData& data, int tagetID, int progress, int target) {
    // The address is kept, here and in the queue, so the record must outlive its notice.
    shown_ = &data;
    (void)tagetID;
    if (m_Tag_Img && !data.tagSprite.empty()) {
        // A sprite that fails to load is logged, and the rest of the banner is still filled.
        try {
            m_Tag_Img->SetSprite(data.tagSprite);
        } catch (const std::exception& e) {
            engine::Log::Warn("achievement ", data.id, ": tagSprite: ", e.what());
        }
    }
    if (m_Info_Text) m_Info_Text->SetText(UI_Config::GetTxt(data.info));
    if (m_Achieve_Slider) {
        m_Achieve_Slider->SetMaxValue(static_cast<float>(std::max(1, target)));
        m_Achieve_Slider->SetValue(static_cast<float>(progress));
    }
    if (m_Progress_Text) m_Progress_Text->SetText(std::to_string(progress) + " / " + std::to_string(target));
    SetShown(m_Tick_Img_Obj, progress >= target);
}

void UI_AchievePrompt::Update() {
    // Unscaled time keeps the banner's duration the same when game time is slowed or stopped.
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= showTime) CloseAndNext();
}

bool UI_AchievePrompt::LoadingShown() {
    return UI_Loading::instance && UI_Loading::instance->gameObject().activeInHierarchy();
}

void UI_AchievePrompt::OnProgress(const AchieveData& data) {
    // Under the loading screen the flags stay unset: the next progress of the record announces it.
    if (LoadingShown()) return;
    // Asks again until no target is returned, so progress that jumps past several targets gives a
    // notice for each of them.
    for (int t = UI_Config::IsPromptAchive(data); t >= 0; t = UI_Config::IsPromptAchive(data)) {
        if (shown_ == nullptr && !gameObject().activeSelf()) {
            Show({&data, t});
            continue;
        }
        // With four already waiting, a fifth pushes out the oldest.
        if (waiting_.size() >= kMaxWaiting) waiting_.pop_front();
        waiting_.push_back({&data, t});
    }
}

void UI_AchievePrompt::Show(const Notice& n) {
    const std::vector<std::string> targets = GameTools::Split(n.data->target);
    int threshold = 0;
    // A bad index or an unreadable threshold ends here, before anything opens, so shown_ stays
    // null and the banner remains free.
    if (n.targetID < 0 || n.targetID >= static_cast<int>(targets.size()) ||
        !GameTools::TryParseInt(targets[static_cast<size_t>(n.targetID)], threshold))
        return;
    if (!UIManager::OpenUI(UIID::UI_AchievePrompt, UIID::UI_None)) return;
    Init(*n.data, n.targetID, UserData::GetAchiveProgress(n.data->id), threshold);
}

void UI_AchievePrompt::CloseAndNext() {
    shown_ = nullptr;
    UIManager::CloseUI(&gameObject());
    // A notice that cannot be shown leaves the banner inactive, so the loop tries the next one. It
    // stops once a banner is up or the queue is empty.
    while (!waiting_.empty() && !gameObject().activeSelf()) {
        Notice n = waiting_.front();
        waiting_.pop_front();
        Show(n);
    }
}

void UI_AchievePrompt::OnClick_Prompt_Btn() {
    waiting_.clear();
    shown_ = nullptr;
    UIManager::CloseUI(&gameObject());
    if (UI_Bottom::instance)
        UI_Bottom::instance->OnClick_Achieve_Btn();
    else
        UIManager::OpenUI(UIID::UI_Achieve, UIID::UI_None);
}

} // namespace game
