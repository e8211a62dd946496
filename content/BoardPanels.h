// The merge board's scene content: the delete area, the merge burst, the model camera of the unlock
// panel and the two board panels (delete question, unlock award) on their own canvas.
#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

/// What BoardPanels::Build made.
struct BoardPanelObjects {
    engine::GameObject* canvas = nullptr;       ///< the canvas holding the panels (the screens' one if present)
    engine::GameObject* promptDelete = nullptr; ///< UI_PromptDelete, hidden
    engine::GameObject* unlockAward = nullptr;  ///< UI_UnlockAward, hidden
    engine::GameObject* deleteArea = nullptr;   ///< Game::m_DeleteTurret_Obj, hidden
    engine::GameObject* modelCamera = nullptr;  ///< UI_Config::OtherCamera (the existing one if set)
};

class BoardPanels {
public:
    static constexpr const char* CompoundEffect = "Prefabs/Effect/CompoundBurst";
    /// Builds into a scene that already has the field (Game) and, when the screens are there, the panel
    /// manager on its canvas; without one it makes a canvas with the manager. Throws engine::Error
    /// naming the layout when a board layout is broken.
    static BoardPanelObjects Build(engine::Scene& scene);
    /// Makes the element draw what the model camera sees (while it holds a model).
    static void AddModelView(engine::GameObject& element, engine::GameObject& modelCamera);
};

} // namespace content
