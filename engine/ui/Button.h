// A pressable control: click listeners, interactable switch, pressed look, click sound hook.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <functional>

namespace engine {

/// A click is a press and a release over this button with no drag in between, while interactable.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    /// Runs before the listeners of every click of every button (the game plays its click sound).
    static void SetClickSoundHook(std::function<void(Button&)> hook);

    void OnPointerClick(const PointerEventData&) override;
    /// Clicks as if pressed and released (tests, keyboard shortcuts); nothing while not interactable.
    void Press();
};

} // namespace engine
