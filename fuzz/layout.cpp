// The layout reader on any text, with the game's palette and icons registered as the game has them.
#include "FuzzSupport.h"

#include "content/PanelIcons.h"
#include "content/Style.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool looks = [] {
        content::Style::RegisterPalette();
        content::PanelIcons::Register();
        return true;
    }();
    (void)looks;
    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    try {
        engine::UiLayout::BuildFromText(canvas, fuzz::Text(data, size), "fuzz");
        scene.Frame(1.0f / 60.0f);
    } catch (const engine::Error&) {
    }
    return 0;
}
