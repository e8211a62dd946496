// The real play scene, headless, on the shared test world (a memory or given store): no advert ready
// and the pointer driven at the real screen positions of elements.
#pragma once
#include "content/PlayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/services/AdvertPlatform.h"
#include "engine/services/ScriptedAdvertPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace play_test {

/// Construct, write save data if the test needs it (the store and clock are live), then Build().
class PlayWorld : public test_support::TestWorld {
public:
    explicit PlayWorld(engine::SettingsStore* store = nullptr, uint64_t seed = 4242)
        : TestWorld({.seed = seed, .store = store}), store_(&currentStore()) {
        engine::AdvertPlatform::SetCurrent(&adverts_);
        engine::Platform::SetInternetReachable(true);
    }
    ~PlayWorld() override {
        scene.reset();
        engine::AdvertPlatform::SetCurrent(nullptr);
        store_->Flush();
    }

    /// Builds the play scene (tables, field, panels, board).
    void Build() {
        scene = std::make_unique<engine::Scene>();
        Attach(*scene);
        content::BuildPlayScene(*scene, false);
        engine::EventSystem::Of(*scene).SetScreenSize({1080, 1920});
        if (signedInToday) {
            // The first frame's daily reset, run now, and today's sign-in taken: the calendar stays shut.
            game::UI_Config::FreshData();
            game::UserData::SetIsSign(1);
        }
    }
    /// Build() takes today's sign-in, so that the calendar of the daily opening does not cover the
    /// screen; tests of the opening sequence clear it first.
    bool signedInToday = true;
    /// A plain panel under the interface canvas for an id whose real panel is not built yet, so that
    /// opening it can be seen (curUIID, visibility).
    engine::GameObject& StubPanel(game::UIID id, const std::string& name) {
        engine::GameObject* canvas = scene->Find("UI", true);
        engine::GameObject& o = scene->CreateObject(name, canvas);
        o.AddComponent<engine::RectTransform>();
        o.AddComponent<game::UIParent>();
        o.SetActive(false);
        game::UIManager::_instance->Register(id, o);
        return o;
    }

    game::Game& game() const { return *game::Game::instance; }
    bool Shown(game::UIID id) const {
        engine::GameObject* o = game::UIManager::GetUi(id);
        return o && o->activeInHierarchy();
    }
    /// Runs the loading screen out: true once the main screen is shown.
    bool ThroughLoading() {
        return StepUntil([this] { return Shown(game::UIID::UI_Main); }, 5.0f);
    }
    /// ThroughLoading, then until the level started by the hand-over is played (the controller's own
    /// earlier start may already be playing under the loading screen).
    bool UntilPlaying() {
        if (!ThroughLoading()) return false;
        Step(1.05f);
        return StepUntil([this] { return game().gameState == game::GameState::Playing; }, 3.0f);
    }

    /// The screen pixel at the centre of an interface element.
    glm::vec2 ScreenOf(const engine::GameObject& element) const {
        auto* rt = element.GetComponent<engine::RectTransform>();
        return rt->canvas()->CanvasToScreen(rt->canvasBounds().center());
    }
    /// A press and a release at the element's centre, one frame each, through the real pointer.
    void Tap(const engine::GameObject& element) {
        glm::vec2 p = ScreenOf(element);
        engine::Input::SimulatePress(p);
        Frame();
        engine::Input::SimulateRelease(p);
        Frame();
    }
    /// Finishes the advert service's start and every pending load: an advert is ready.
    bool MakeAdvertReady() {
        adverts_.CompleteInitialize();
        for (int i = 0; i < 600 && adverts_.PendingLoads().empty(); ++i) Frame();
        for (engine::ScriptedRewardedAdvert* a : adverts_.PendingLoads()) a->DeliverLoaded();
        Frame();
        return !adverts_.adverts().empty();
    }
    /// The advert being shown is watched to the end and closed; then the reward's half second passes.
    bool WatchAdvert() {
        engine::ScriptedRewardedAdvert* shown = nullptr;
        for (const auto& a : adverts_.adverts())
            if (a->showRequests() > watched_[a.get()]) shown = a.get();
        if (!shown) return false;
        watched_[shown] = shown->showRequests();
        shown->DeliverOpening();
        shown->DeliverUserEarnedReward();
        shown->DeliverClosed();
        Step(0.6f);
        return true;
    }
    static std::string TextOf(const engine::GameObject* o) {
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : std::string("<no text>");
    }

    engine::ManualClock& clock_ = clock; ///< the name older suites use
    engine::SettingsStore* store_; ///< the store the game uses: the given one or the memory store
    engine::ScriptedAdvertPlatform adverts_; ///< never finishes a load: no advert is ever ready
    std::map<const engine::ScriptedRewardedAdvert*, int> watched_; ///< shows already answered, per advert
    std::unique_ptr<engine::Scene> scene;
};

} // namespace play_test
