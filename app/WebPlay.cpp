// The game in a web page: the same scene as `bulwark play`, driven by the browser's frame callback.
#include "app/Commands.h"

#ifdef __EMSCRIPTEN__
#include "content/GameSounds.h"
#include "content/PlayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/CameraView.h"
#include "engine/resources/Resources.h"
#include "engine/services/DesktopServices.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Game.h"
#include "game/board/Compound_Item.h"
#include "game/data/UserData.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Loading.h"
#include "game/ui/UIManager.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <memory>

extern "C" void bulwark_link_runtime_helpers(); // web/library.js

namespace app {
namespace {

// Lives as long as the page: main returns while the browser keeps calling the frames.
struct Page {
    std::unique_ptr<engine::SqliteSettingsStore> store;
    std::unique_ptr<engine::DesktopServices> services;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::App> app;
};
Page* g_page = nullptr;

// Page coordinates (CSS pixels) of a canvas point.
nlohmann::json PagePoint(glm::vec2 canvas) {
    const glm::vec2 p = engine::Input::CanvasToWindow(canvas);
    return {{"x", p.x}, {"y", p.y}};
}

// A shown, pressable button under the object whose name says it closes (the panel's X or Return).
engine::GameObject* FindClose(engine::GameObject& obj) {
    if (!obj.activeInHierarchy()) return nullptr;
    if (auto* b = obj.GetComponent<engine::Button>(); b && b->enabled() && b->interactable()) {
        for (const char* k : {"Close", "Return", "Retrun", "Back", "Cancel"})
            if (obj.name().find(k) != std::string::npos) return &obj;
    }
    for (engine::GameObject* c : obj.children())
        if (engine::GameObject* f = FindClose(*c)) return f;
    return nullptr;
}

nlohmann::json ButtonPoint(engine::GameObject* obj) {
    auto* rt = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !rt->canvas() || !obj->activeInHierarchy()) return nullptr;
    return PagePoint(rt->canvas()->CanvasToScreen(rt->canvasBounds().center()));
}

} // namespace

int PlayInBrowser(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "bench") {
        // The page's ?bench mode: the same figures as the native benchmarks, printed to the page.
        Bench({"render", "--enemies", "200"});
        return Bench({"battle", "--enemies", "200", "--runs", "5", "--seconds", "60"});
    }
    bulwark_link_runtime_helpers();
    engine::Resources::SetRoot("/assets");
    // The page mounts its persistent storage at /data before main runs.
    const std::filesystem::path dataDir = "/data";
    g_page = new Page();
    Page& page = *g_page;
    page.store = std::make_unique<engine::SqliteSettingsStore>(dataDir);
    page.store->SetOnCommit([] { EM_ASM(if (Module.bulwarkPersist) Module.bulwarkPersist();); });
    if (!page.store->IsPersistent()) EM_ASM(if (Module.bulwarkStorageRefused) Module.bulwarkStorageRefused(););
    engine::SettingsStore::SetCurrent(page.store.get());
    page.services = std::make_unique<engine::DesktopServices>(dataDir);
    page.scene = std::make_unique<engine::Scene>();
    content::BuildPlayScene(*page.scene, true);
    engine::AppOptions options;
    options.sounds = content::GameSounds::Load;
    page.app = std::make_unique<engine::App>(*page.scene, options);
    engine::Scene& scene = *page.scene;
    page.app->AddOverlay([&scene](engine::Renderer& r) { engine::EventSystem::Of(scene).DrawAll(r); });
    page.app->AddFrameHook([&page, mainShown = false]() mutable {
        if (page.app->framesRun() == 1) EM_ASM(if (Module.bulwarkFirstFrame) Module.bulwarkFirstFrame(););
        // The game's own loading screen comes first; the page notes when the main screen replaces it.
        const bool loading = game::UI_Loading::instance && game::UI_Loading::instance->gameObject().activeInHierarchy();
        if (!mainShown && page.app->framesRun() > 0 && !loading &&
            game::UIManager::CurUIID() != game::UIID::UI_Loading) {
            mainShown = true;
            EM_ASM(if (Module.bulwarkMainScreen) Module.bulwarkMainScreen(););
        }
    });
    page.app->RunInBrowser([] {
        // The page stays, showing the last frame; the store has been flushed by the quit.
        EM_ASM(if (Module.bulwarkPersist) Module.bulwarkPersist(););
    });
    return 0;
}

} // namespace app

/// What the page's tests and tools read of the running game, as JSON: where Buy and the slots are on the
/// page, the gold, the levels on the board.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bulwark_page_state() {
    static std::string text;
    nlohmann::json s;
    s["frames"] = app::g_page && app::g_page->app ? app::g_page->app->framesRun() : 0;
    s["paused"] = app::g_page && app::g_page->app && app::g_page->app->paused();
    s["persistent"] = app::g_page && app::g_page->store && app::g_page->store->IsPersistent();
    s["panel"] = static_cast<int>(game::UIManager::CurUIID());
    s["gold"] = game::UserData::GetGold();
    game::Game* g = game::Game::instance;
    if (game::UI_Bottom* bottom = game::UI_Bottom::instance; bottom && bottom->m_BuyTurret_Btn_Obj)
        s["buy"] = app::ButtonPoint(bottom->m_BuyTurret_Btn_Obj);
    // The panel over the main screen, if any, and where its close button is.
    if (game::UIManager::CurUIID() != game::UIID::UI_Main)
        if (engine::GameObject* panel = game::UIManager::GetUi(game::UIManager::CurUIID()))
            s["close"] = app::ButtonPoint(app::FindClose(*panel));
    if (g) s["buyPrice"] = g->buyPrice;
    nlohmann::json slots = nlohmann::json::array();
    engine::CameraView* cam = engine::CameraView::main();
    if (g && cam) {
        const engine::Camera camera = cam->camera();
        for (int i = 0; i < static_cast<int>(g->turretPosList.size()); ++i) {
            game::Compound_Item* slot = g->GetCompoundItem(i);
            if (!slot) continue;
            const glm::vec3 p = g->turretPosList[static_cast<size_t>(i)];
            const glm::vec3 c = camera.WorldToScreen({p.x, 0.0f, p.z}, game::Game::GetPointerScreenSize());
            nlohmann::json v = app::PagePoint({c.x, c.y});
            v["id"] = i;
            v["level"] = slot->itemState == game::CompoundState::Has ? slot->level : 0;
            v["attack"] = slot->isAttack;
            slots.push_back(v);
        }
    }
    s["slots"] = slots;
    text = s.dump();
    return text.c_str();
}
#endif
