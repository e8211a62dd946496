/*
 * Builds the board's hidden props and its two panels in one go and hands out pointers to them.
 * Build makes the burst template, the delete area, the lift shadow and the model camera, and
 * writes them into Game or UI_Config where those singletons exist. It then picks a canvas, the
 * manager's own or a new one, and lays out, animates, hides and registers the panels there. The
 * unlock panel's view element draws whatever hangs under the model camera, so a model is shown by
 * parenting it to that camera.
 */
#include "content/BoardPanels.h"

#include "content/Looks.h"
#include "content/Panels.h"
#include "content/Style.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/board/CompoundBurst.h"
#include "game/board/UI_PromptDelete.h"
#include "game/board/UI_UnlockAward.h"
#include "game/data/UI_Config.h"
#include "game/ui/UIManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::MeshKind;
using engine::MeshRenderer;

namespace {

// Where the delete area lies: beside the reserve rows on the right, clear of every pick square and of
// the bottom bar, which covers the ground behind the board.
constexpr glm::vec3 kDeleteAreaPos{3.75f, 0.0f, -9.0f};
// Serves both as half the side of the drawn square and as Game::deleteScope, so the picture and
// the game's value change together.
constexpr float kDeleteScope = 0.7f;
// The model camera stands behind the field camera, out of its sight, and sees only its own children.
constexpr glm::vec3 kModelCameraPos{0.0f, 50.0f, -300.0f};

// Adds nothing while looks are off: the scene then keeps the same objects, names and hierarchy,
// only without renderers.
void Mesh(GameObject& o, MeshKind k, Color c, glm::vec3 scale, glm::vec3 offset = glm::vec3(0.0f), bool unlit = true,
          int sortLayer = 1) {
    if (!Looks::enabled()) return;
    auto& m = o.AddComponent<MeshRenderer>(k, c, scale, offset);
    m.unlit = unlit;
    m.sortLayer = sortLayer;
}

GameObject& Child(GameObject& parent, const char* name, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject& c = parent.scene().CreateObject(name, &parent);
    c.transform().SetLocalPosition(local);
    return c;
}

// A red square with a white cross, breathing while shown; "Hot" lights it up under the turret.
GameObject& BuildDeleteArea(engine::Scene& scene, float halfSide) {
    GameObject& area = scene.CreateObject("DeleteTurret");
    area.transform().SetPosition(kDeleteAreaPos);
    // With halfSide 0.7 the side is 1.4. The dark plate takes all of it and the red one 1.4 x 0.88
    // = 1.232, which leaves a dark rim of 0.084 on each side.
    const float side = halfSide * 2;
    GameObject& plate = Child(area, "Plate");
    Mesh(plate, MeshKind::RoundedBox, Style::DangerDark, {side, 0.06f, side}, {0, 0.03f, 0}, false);
    // Slightly thicker and higher than the dark plate, so that the two top faces do not lie in the
    // same plane.
    Mesh(plate, MeshKind::RoundedBox, Style::Danger, {side * 0.88f, 0.07f, side * 0.88f}, {0, 0.04f, 0}, true);
    for (float yaw : {45.0f, -45.0f}) {
        // The bars hang under the plate and therefore breathe with it.
        GameObject& bar = Child(plate, "Cross", {0, 0.09f, 0});
        bar.transform().SetLocalEulerAngles({0, yaw, 0});
        Mesh(bar, MeshKind::Box, Style::White, {side * 0.62f, 0.03f, side * 0.13f});
    }
    // A child of the area and not of the plate, so the ring keeps its size while the plate
    // breathes.
    GameObject& hot = Child(area, "Hot");
    Mesh(hot, MeshKind::Torus, Color::Hex(0xFFE08A), {side * 1.2f, 0.05f, side * 1.2f}, {0, 0.1f, 0});
    Mesh(hot, MeshKind::Disc, Color::Hex(0xFF7A70, 150), {side * 1.15f, 1, side * 1.15f}, {0, 0.11f, 0});
    hot.SetActive(false);
    // Grows the plate to 1.08 and back without end, 0.45 seconds each way.
    engine::Tween::Scale(plate.transform(), 1.08f, 0.45f).SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
    area.SetActive(false);
    return area;
}

void RegisterBurst() {
    engine::Resources::RegisterTemplate(BoardPanels::CompoundEffect, engine::Template{"CompoundBurst", [](GameObject& o) {
        Mesh(o, MeshKind::Torus, Style::Gold, {1.2f, 0.6f, 1.2f}, {0, 0.35f, 0});
        Mesh(o, MeshKind::Sphere, Color::Hex(0xFFF3B0, 170), {0.9f, 0.9f, 0.9f}, {0, 0.5f, 0});
        for (int k = 0; k < 6; ++k) {
            GameObject& ray = Child(o, "Spark");
            // The gem's offset of 0.75 lies along the child's own z axis, so turning the child by
            // 60 x k degrees spreads the six gems evenly on a ring; k = 2 stands at 120 degrees.
            ray.transform().SetLocalEulerAngles({0, 60.0f * static_cast<float>(k), 0});
            Mesh(ray, MeshKind::Gem, Style::Gold, {0.14f, 0.14f, 0.14f}, {0, 0.45f, 0.75f});
        }
        o.AddComponent<game::CompoundBurst>();
    }});
}

// Draws what the model camera sees into the element's rectangle, while it shows a model.
class ModelView : public engine::Graphic {
public:
    engine::Weak<GameObject> cameraObj;
    ModelView() { raycastTarget = false; }
    void Draw(engine::UiDrawContext& ctx) override {
        // The reference is weak: once the camera object is gone this gives null and the element
        // draws nothing.
        GameObject* cam = cameraObj.Get();
        auto* view = cam ? cam->GetComponent<engine::CameraView>() : nullptr;
        engine::RectTransform* rt = rectTransform();
        // A camera without children has no model to show, so the extra render pass is skipped.
        if (!view || !rt || cam->children().empty()) return;
        scene().GetSystem<engine::RenderSystem>().DrawCamera(ctx.renderer, *view, ctx.ScreenRect(rt->rect()));
    }
};

// Returns the camera stored in UI_Config when there is one, so repeated builds share it. Without a
// UI_Config there is nowhere to remember it, and each call makes another camera.
GameObject* ModelCamera(engine::Scene& scene) {
    game::UI_Config* shell = game::UI_Config::instance;
    if (shell && shell->OtherCamera.Get()) return shell->OtherCamera.Get();
    GameObject& cam = scene.CreateObject("ModelCamera");
    cam.transform().SetPosition(kModelCameraPos);
    auto& view = cam.AddComponent<engine::CameraView>();
    // Keeps this camera from standing in for the field's main camera.
    view.isMain = false;
    view.onlyChildren = true;
    view.fieldOfView = 62;
    // The clear colour has zero alpha, so the background of the model picture carries no colour of
    // its own.
    view.clearColor = Color(0, 0, 0, 0);
    if (shell) shell->OtherCamera = engine::Weak<GameObject>(&cam);
    return &cam;
}

GameObject& Panel(GameObject& canvas, const char* layout) { return engine::UiLayout::Build(canvas, layout); }

} // namespace

void BoardPanels::AddModelView(GameObject& element, GameObject& modelCamera) {
    element.AddComponent<ModelView>().cameraObj = engine::Weak<GameObject>(&modelCamera);
}

BoardPanelObjects BoardPanels::Build(engine::Scene& scene) {
    BoardPanelObjects out;
    game::Game* game = game::Game::instance;

    RegisterBurst();
    // Needs RegisterBurst to have run, because the template is looked up under the same path.
    if (game) game->m_CompoundEffect = &engine::Resources::LoadTemplate(CompoundEffect);
    if (game) game->deleteScope = kDeleteScope;
    out.deleteArea = &BuildDeleteArea(scene, kDeleteScope);
    if (game) game->m_DeleteTurret_Obj = engine::Weak<GameObject>(out.deleteArea);
    GameObject& shadow = scene.CreateObject("LiftShadow");
    Mesh(shadow, MeshKind::Disc, Color(0, 0, 0, 90), {0.9f, 1.0f, 0.9f}, glm::vec3(0.0f), true, 1);
    shadow.SetActive(false);
    if (game) game->m_LiftShadow_Obj = engine::Weak<GameObject>(&shadow);
    out.modelCamera = ModelCamera(scene);

    // The board panels join the screens' canvas when there is one, so that the panel manager draws
    // whatever opens last (a prompt over the unlock panel) on top.
    game::UIManager* manager = game::UIManager::_instance;
    // The manager's object counts only if it carries a Canvas. A manager without one still
    // registers the panels, but they are laid out on a new BoardCanvas; with no manager at all,
    // that canvas gets one too. After this step the manager pointer is never null.
    GameObject* canvasPtr = manager && manager->gameObject().GetComponent<engine::Canvas>() ? &manager->gameObject() : nullptr;
    if (!canvasPtr) {
        canvasPtr = &scene.CreateObject("BoardCanvas");
        canvasPtr->AddComponent<engine::Canvas>();
        if (!manager) manager = &canvasPtr->AddComponent<game::UIManager>();
    }
    GameObject& canvasObj = *canvasPtr;
    Style::RegisterPalette();
    out.canvas = &canvasObj;

    GameObject& del = Panel(canvasObj, "Layouts/UI_PromptDelete");
    del.AddComponent<game::UI_PromptDelete>();
    {
        // The animation reads its speeds when it wakes: set them first.
        engine::Scene::Batch batch(scene);
        // The layout has to contain this child, as the result is dereferenced directly.
        Panels::Pop(*del.FindChild("m_Window_Img"));
    }
    del.SetActive(false);
    manager->Register(game::UIID::UI_PromptDelete, del);
    out.promptDelete = &del;

    GameObject& unlock = Panel(canvasObj, "Layouts/UI_UnlockAward");
    unlock.AddComponent<game::UI_UnlockAward>();
    {
        engine::Scene::Batch batch(scene);
        Panels::Pop(*unlock.FindChild("m_Award_Panel_Obj"));
        Panels::Pop(*unlock.FindChild("m_Unlock_Panel_Obj/Ribbon"));
    }
    // The view element is optional: a layout without it gives an unlock panel that shows no model.
    if (GameObject* viewObj = unlock.FindChild("m_Unlock_Panel_Obj/m_Model_View"))
        AddModelView(*viewObj, *out.modelCamera);
    unlock.SetActive(false);
    // The id is spelled UnLock, unlike the class and the layout, which use Unlock.
    manager->Register(game::UIID::UI_UnLockAward, unlock);
    out.unlockAward = &unlock;
    return out;
}

} // namespace content
