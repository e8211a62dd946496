// The shell, the real field and the board panels, headless, with the pointer driven through the screen
// points of slot centres as the main camera projects them.
#pragma once
#include "content/BoardPanels.h"
#include "content/Field.h"
#include "content/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/board/UI_UnlockAward.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/screens/UI_Prompt.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace board_test {

using game::CompoundState;

/// Build, then Start(): the normal mode is entered, the level flow is held (no enemies), the board is
/// emptied and the main screen counts as open. Slots 0-4 attack, 5-14 reserve.
class BoardWorld : public test_support::TestWorld {
public:
    BoardWorld() : TestWorld({.seed = 77}) {
        content::Looks::SetEnabled(false);
        scene.CreateObject("UI_Config").AddComponent<game::UI_Config>();
        field = content::Field::Build(scene);
        panels = content::BoardPanels::Build(scene);
        // The message prompt: the real panel with its one text.
        engine::GameObject& prompt = scene.CreateObject("UI_Prompt", panels.canvas);
        engine::GameObject& text = scene.CreateObject("m_Prompt_Info_Text", &prompt);
        promptText = &text.AddComponent<engine::Text>();
        prompt.AddComponent<game::UI_Prompt>().m_Prompt_Info_Text = promptText;
        prompt.SetActive(false);
        game::UIManager::_instance->Register(game::UIID::UI_Prompt, prompt);
        Attach(scene);
    }

    void Start() {
        StepUntil([this] { return !game().turretPosList.empty(); }, 2.0f);
        game().StopAllSequences();
        game().isMain = true;
        for (int i = 0; i < content::Field::kSlotCount; ++i) slot(i).IsCreateTurret(0);
        game().m_HasTurretItem_List.clear();
        game().m_NoHasTurretItem_List.clear();
        for (int i = content::Field::kAttackSlots; i < content::Field::kSlotCount; ++i)
            game().Remove_HasTurretItemList(&slot(i));
        Step(0.1f);
    }

    game::Game& game() const { return *game::Game::instance; }
    game::Compound_Item& slot(int id) const { return *game().GetCompoundItem(id); }
    game::UI_UnlockAward& unlock() const { return *panels.unlockAward->GetComponent<game::UI_UnlockAward>(); }
    /// Levels put in in this order (each slot joins the occupied list as it gets its turret).
    void Put(std::initializer_list<std::pair<int, int>> slotLevels) {
        for (auto [id, level] : slotLevels) slot(id).IsCreateTurret(level);
    }
    int Saved(int id) const { return game::UserData::GetTurretCompound_Item(id); }
    void SetHighest(int level) { store.SetInt("TurretCompoundLevel", level); }

    /// Screen pixel of a world point through the main camera.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        engine::Camera cam = engine::CameraView::main()->camera();
        glm::vec3 s = cam.WorldToScreen(world, game::Game::GetPointerScreenSize());
        return {s.x, s.y};
    }
    glm::vec2 ScreenOfSlot(int id) const { return ScreenOf(slot(id).transform().position()); }

    void PressAt(glm::vec2 p) {
        engine::Input::SimulatePress(p);
        scene.Frame(kDt);
        at_ = p;
    }
    /// A drag in small steps, one frame each.
    void DragTo(glm::vec2 p, int steps = 6) {
        for (int k = 1; k <= steps; ++k) {
            engine::Input::SimulateMove(at_ + (p - at_) * (static_cast<float>(k) / static_cast<float>(steps)));
            scene.Frame(kDt);
        }
        at_ = p;
    }
    void Release() {
        engine::Input::SimulateRelease(at_);
        scene.Frame(kDt);
    }
    /// Press on a slot, drag to a screen point, release there.
    void Drop(int from, glm::vec2 to) {
        PressAt(ScreenOfSlot(from));
        DragTo(to);
        Release();
    }
    void Drop(int from, int to) { Drop(from, ScreenOfSlot(to)); }

    engine::ManualClock& clock_ = clock; ///< the name older suites use
    engine::Scene scene;
    content::FieldObjects field;
    content::BoardPanelObjects panels;
    engine::Text* promptText = nullptr;

private:
    glm::vec2 at_{0.0f};
};

} // namespace board_test
