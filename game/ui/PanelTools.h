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

namespace game {

/// Builds one more list row like the list's first (scene content supplies it); nullptr when it cannot.
using RowFactory = std::function<engine::GameObject*(engine::GameObject& list)>;

/// Row i of the list, built with make when the list has fewer rows; nullptr when there is none.
inline engine::GameObject* RowAt(engine::GameObject* list, int i, const RowFactory& make) {
    if (!list || i < 0) return nullptr;
    while (static_cast<int>(list->children().size()) <= i) {
        if (!make || !make(*list)) return nullptr;
    }
    return list->GetChild(i);
}

} // namespace game
