/*
 * Builds each reward panel from its layout, gives it its pop animation and its component, hides it
 * and registers it with the panel manager.
 */
#include "content/GiftPanels.h"

#include "content/Panels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiLayout.h"
#include "game/rewards/UI_AwardBox.h"
#include "game/rewards/UI_BigGift.h"
#include "game/rewards/UI_Rate.h"
#include "game/rewards/UI_SuccessGift.h"
#include "game/ui/UIManager.h"

namespace content {

namespace {

template <class P> engine::GameObject& Make(engine::Scene& scene, engine::GameObject& canvas, const char* layout,
                                            game::UIID id, std::initializer_list<const char*> cards) {
    engine::GameObject& root = engine::UiLayout::Build(canvas, layout);
    {
        // The animations read their speeds when they wake: set them first.
        engine::Scene::Batch batch(scene);
        // The result of FindChild is dereferenced unchecked, so each card name passed in must
        // exist in the layout.
        for (const char* card : cards) Panels::Pop(*root.FindChild(card));
        root.AddComponent<P>();
    }
    // Hidden only after the batch has closed, so the components wake while the panel is still
    // active.
    root.SetActive(false);
    // The manager must exist before Build runs; otherwise the panel is built but stays
    // unregistered.
    if (game::UIManager* m = game::UIManager::_instance) m->Register(id, root);
    return root;
}

} // namespace

void GiftPanels::Build(engine::Scene& scene, engine::GameObject& canvas) {
    Make<game::UI_BigGift>(scene, canvas, "Layouts/UI_BigGift", game::UIID::UI_BigGift, {"Card"});
    Make<game::UI_SuccessGift>(scene, canvas, "Layouts/UI_SuccessGift", game::UIID::UI_SuccessGift, {"Card"});
    Make<game::UI_AwardBox>(scene, canvas, "Layouts/UI_AwardBox", game::UIID::UI_AwardBox, {"Card"});
    Make<game::UI_Rate>(scene, canvas, "Layouts/UI_Rate", game::UIID::UI_Rate, {"m_Panel_Obj_1", "m_Panel_Obj_2"});
}

} // namespace content
