/*
 * Decides whether a control can take a press and which tint it shows, from its own switch, its
 * pressed state and the canvas groups around it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

bool Selectable::AcceptsPress() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // Starts at the control's own object; one active group with interactable off is enough to
    // refuse.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->interactable) return false;
    return true;
}

glm::vec4 Selectable::StateTint(bool groupInteractable) const {
    if ((!interactable_ || !groupInteractable) && dimWhenLocked) return disabledTint;
    return pressed_ ? pressedTint : glm::vec4(1.0f);
}

} // namespace engine
