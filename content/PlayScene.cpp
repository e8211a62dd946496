#include "content/PlayScene.h"

#include "content/BoardPanels.h"
#include "content/Field.h"
#include "content/Looks.h"
#include "content/Panels.h"
#include "content/Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/data/UI_Config.h"

namespace content {

void BuildPlayScene(engine::Scene& scene, bool withLooks) {
    Looks::SetEnabled(withLooks);
    // Created on its own, outside any batch, so that its start-up has loaded the tables before the
    // field's templates are made from them.
    engine::GameObject& shell = scene.CreateObject("UI_Config");
    shell.AddComponent<game::UI_Config>();
    Services::Build(scene);
    Field::Build(scene);
    // After the field: the panels point its coins at the gold counter, and the board panels draw on
    // the screens' canvas.
    Panels::Build(scene);
    BoardPanels::Build(scene);
}

} // namespace content
