/*
 * Sends pointer clicks and direct calls through Press, which does nothing when the press is not
 * accepted and otherwise runs the shared sound hook before onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

namespace {
std::function<void(Button&)>& SoundHook() {
    static std::function<void(Button&)> hook;
    return hook;
}
} // namespace

void Button::SetClickSoundHook(std::function<void(Button&)> hook) { SoundHook() = std::move(hook); }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!AcceptsPress()) return;
    if (SoundHook()) SoundHook()(*this);
    onClick.Invoke();
}

} // namespace engine
