// A text element that fetches the language text named by its object each time it becomes visible.
#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

/// Unlike TextNode it is not collected by UI_Config; it refreshes itself on every OnEnable.
class TextNode_2 : public engine::Behaviour {
public:
    /// Refreshes the text each time the element becomes visible.
    void OnEnable() override;
    /// Shows UI_Config::GetNodeText(object name).
    void UpdateText();
    /// The text the element shows.
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace game
