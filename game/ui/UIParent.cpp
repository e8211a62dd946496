#include "game/ui/UIParent.h"

namespace game {

void UIParent::OpenPanel() {
    for (auto* bar : {UI_Top_Obj.Get(), UI_Bottom_Obj.Get()}) {
        if (!bar) continue;
        bar->SetActive(true);
        if (auto* p = bar->GetComponent<UIParent>()) p->OpenPanel();
        // Right after this panel; taking the bar out first shifts the panel when the bar stood before it.
        if (bar->parent() == gameObject().parent()) {
            int own = gameObject().GetSiblingIndex();
            int barIndex = bar->GetSiblingIndex();
            bar->SetSiblingIndex(barIndex < own ? own : own + 1);
        }
    }
}

void UIParent::ClosePanel() { gameObject().SetActive(false); }

engine::GameObject* UIParent::FindObj(const std::string& name) const {
    for (auto* c : gameObject().children())
        if (c->name() == name) return c;
    return nullptr;
}

} // namespace game
