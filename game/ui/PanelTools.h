// Small helpers the panels share for wiring buttons and showing parts.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <functional>

namespace game {

/// Adds f as a click listener of btn's Button; no-op when btn is nullptr or has no Button.
inline void BindClick(engine::GameObject* btn, std::function<void()> f) {
    if (!btn) return;
    if (auto* b = btn->GetComponent<engine::Button>()) b->onClick.AddListener(std::move(f));
}

/// Sets o active or inactive, only when that changes something (no OnEnable/OnDisable otherwise).
inline void SetShown(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

} // namespace game
