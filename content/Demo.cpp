/*
 * Sets up a showcase: the field with a canvas over it, on which twelve tiles loop one animation
 * each and three buttons step a shared slider. BuildDemoScene sets the looks switch first, then
 * makes the config object, the icons and the field, and last the canvas from the demo layout.
 * Animate finds a tile by name and starts its animation.
 */
#include "content/Demo.h"

#include "content/Field.h"
#include "content/Looks.h"
#include "content/PanelIcons.h"
#include "game/data/UI_Config.h"
#include "content/Style.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/UIAnimation.h"

namespace content {
namespace {
using AT = game::UIAnimation::AnimationType;

void Animate(engine::GameObject& root, const char* name, AT type) {
    engine::GameObject* target = root.FindChild(std::string("m_Card_Img/m_Anim_Grid/Tile_") + name + "/Anim_" + name);
    // A tile missing from the layout is skipped, and the others still play.
    if (!target) return;
    engine::GameObject* animated = target;
    // The values for all the animation types are filled in every time, so one setup serves each
    // tile and the type alone selects the movement.
    auto& a = target->AddComponent<game::UIAnimation>();
    a.animtype = type;
    a.isloop = true;
    a.movespeed = 6;
    a.scalespeed = 0.03f;
    a.bouncesize = 1.25f;
    a.bouncespeed = 0.02f;
    a.bouncecount = 2;
    a.rotatespeed = 6;
    a.rotateangle = 15;
    a.rotatecount = 6;
    a.alphspeed = 0.02f;
    // This type also works on a panel and a child named Swing.
    if (type == AT::RotateIn) {
        a.panel = animated;
        a.swing = animated->FindChild("Swing");
    }
    // Playing comes last, after the fields, the source data and the data for the type are set.
    a.initSrcData();
    a.SetAnimData(type);
    a.StartPlay();
}
} // namespace

void BuildDemoScene(engine::Scene& scene, bool withLooks) {
    // The shell and the field without the game's panels, so that the showcase stands alone over it.
    Looks::SetEnabled(withLooks);
    scene.CreateObject("UI_Config").AddComponent<game::UI_Config>();
    // The field's board prices and pictures its buy turret, whose sprite is painted, as in the game.
    PanelIcons::Register();
    Field::Build(scene);
    Style::RegisterPalette();
    engine::Scene::Batch batch(scene);
    engine::GameObject& canvasObj = scene.CreateObject("DemoCanvas");
    canvasObj.AddComponent<engine::Canvas>();
    engine::GameObject& root = engine::UiLayout::Build(canvasObj, "Layouts/Demo");
    for (auto [name, type] : {std::pair{"MoveLeftIn", AT::MoveLeftIn}, {"MoveRightIn", AT::MoveRightIn},
                              {"MoveTopIn", AT::MoveTopIn}, {"MoveBottomIn", AT::MoveBottomIn},
                              {"ZoomIn", AT::ZoomIn}, {"ZoomOut", AT::ZoomOut}, {"Bounce", AT::Bounce},
                              {"RotateZ", AT::RotateZ}, {"Alpha", AT::Alpha}, {"MoveX", AT::MoveX},
                              {"RotatePPZ", AT::RotatePPZ}, {"RotateIn", AT::RotateIn}})
        Animate(root, name, type);
    engine::UiBinder bind(root, "Layouts/Demo");
    auto* slider = &bind.Get<engine::Slider>("m_Card_Img/m_Progress_Slider");
    for (const char* b : {"m_Card_Img/m_Buttons/m_Play_Btn", "m_Card_Img/m_Buttons/m_Buy_Btn",
                          "m_Card_Img/m_Buttons/m_Advert_Btn"}) {
        std::string label = b;
        bind.Get<engine::Button>(b).onClick.AddListener([slider, label] {
            // Steps by one and wraps: with a range of 0 to 3, presses give 1, 2, 3 and then 0.
            slider->SetValue(slider->value() >= slider->maxValue() ? slider->minValue() : slider->value() + 1);
            // Logs only the last part of the path, such as m_Play_Btn.
            engine::Log::Info("demo: pressed ", label.substr(label.rfind('/') + 1));
        });
    }
}

} // namespace content
