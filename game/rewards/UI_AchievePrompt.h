// The completion notice: a banner under the top bar announcing a reached task or achievement target.
#pragma once
#include "game/data/ConfigData.h"
#include "game/ui/UIParent.h"

#include <deque>

namespace engine {
class Slider;
class Text;
class UiImage;
} // namespace engine

namespace game {

/// An overlay that never stops the battle; it closes itself after showTime seconds, and a tap on it
/// opens the achievement panel. Targets reached while one shows wait their turn.
class UI_AchievePrompt : public UIParent {
public:
    /// The notice, set on creation; nullptr when the scene has none.
    static UI_AchievePrompt* instance;

    engine::GameObject* m_Prompt_Btn_Obj = nullptr; ///< the banner (tap target)
    engine::UiImage* m_Tag_Img = nullptr;
    engine::Text* m_Info_Text = nullptr;
    engine::Slider* m_Achieve_Slider = nullptr;
    engine::Text* m_Progress_Text = nullptr;
    engine::GameObject* m_Tick_Img_Obj = nullptr;
    float showTime = 5; ///< real seconds the notice stays
    static constexpr size_t kMaxWaiting = 4; ///< older waiting notices give way beyond this

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OpenPanel() override;

    /// Fills the banner: the record's icon and description, progress against target, and the bar.
    void Init(const AchieveData& data, int tagetID, int progress, int target);
    /// Notes every newly reached target of the record (notice flags) and shows or queues its notice.
    void OnProgress(const AchieveData& data);
    /// Closes the notice and opens the achievement panel; waiting notices are dropped (the panel shows them).
    void OnClick_Prompt_Btn();
    /// Notices waiting behind the one shown.
    size_t Waiting() const { return waiting_.size(); }
    /// The record on show, or nullptr.
    const AchieveData* Shown() const { return shown_; }

private:
    struct Notice {
        const AchieveData* data;
        int targetID;
    };
    void Show(const Notice& n);
    void CloseAndNext();
    static bool LoadingShown();
    std::deque<Notice> waiting_;
    const AchieveData* shown_ = nullptr;
    float shownFor_ = 0;
};

} // namespace game
