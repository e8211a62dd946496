#include "content/PlayScene.h"

#include "content/BoardPanels.h"
#include "content/DailyPanels.h"
#include "content/Field.h"
#include "content/Looks.h"
#include "content/Panels.h"
#include "content/RewardPanels.h"
#include "content/Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/screens/SaveNotice.h"
#include "game/data/UI_Config.h"

namespace content {
namespace {
// Its own canvas above every panel and scrim: the notice must be seen whatever is open.
void BuildSaveNotice(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("SaveNoticeCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 20;
    engine::GameObject& root = engine::UiLayout::Build(canvas, "Layouts/UI_SaveNotice");
    engine::Scene::Batch batch(scene);
    auto& notice = root.AddComponent<game::SaveNotice>();
    engine::UiBinder b(root, "UI_SaveNotice");
    notice.m_Banner_Obj = &b.Element("m_Banner_Obj");
    b.Bind(notice.m_Notice_Text, "m_Notice_Text");
    b.Bind(notice.m_Banner_Btn, "m_Banner_Obj");
}
} // namespace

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
    BoardPanelObjects board = BoardPanels::Build(scene);
    RewardPanels::Build(scene, board.modelCamera);
    DailyPanels::Build(scene);
    BuildSaveNotice(scene);
}

} // namespace content
