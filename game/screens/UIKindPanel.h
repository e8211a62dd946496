// A panel that takes a kind right after it is opened (offline claim, boost kind, free-buy offer).
#pragma once

namespace game {

/// Panels built elsewhere implement it so that the screens can pass the kind without knowing the class:
/// `if (auto* p = dynamic_cast<UIKindPanel*>(UIManager::OpenUI(id, from))) p->Init(kind);`
class UIKindPanel {
public:
    virtual ~UIKindPanel() = default;
    /// Called once after each opening.
    virtual void Init(int _type) = 0;
};

} // namespace game
