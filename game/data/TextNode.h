// A text element that shows the language text named by its object, refreshed when the language is set.
#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

/// Collected by UI_Config at start-up (UI_Config::textnodes) and refreshed by every UI_Config::SetLang.
class TextNode : public engine::Behaviour {
public:
    /// Shows UI_Config::GetNodeText(object name): a missing key shows the empty text.
    void UpdateText();
    /// Leaves UI_Config::textnodes, so a later SetLang never reaches a destroyed node.
    void OnDestroy() override;
    /// The text the element shows.
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace game
