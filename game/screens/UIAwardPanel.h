// A panel that shows one reward right after it is opened (the gain panel).
#pragma once
#include <string>

namespace game {

/// The gain panel implements it; the screens open it through the panel manager and then hand over the
/// reward: `if (auto* p = dynamic_cast<UIAwardPanel*>(UIManager::OpenUI(UIID::UI_Gain, from))) p->Init(...)`.
class UIAwardPanel {
public:
    virtual ~UIAwardPanel() = default;
    /// Reward kind and amount text, the two extra values of the opener and whether it may be
    /// multiplied by an advert.
    virtual void Init(int _type, const std::string& _num, int _value_1, int _value_2, bool _isAdvert) = 0;
};

} // namespace game
