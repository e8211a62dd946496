// The interface of the play scene: the canvas, the panel manager, the panels and bars, the icon layer.
#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

/// What Panels::Build made.
struct PanelObjects {
    engine::GameObject* canvas = nullptr; ///< carries the Canvas and the UIManager
    engine::GameObject* fly = nullptr;    ///< the canvas the reward icons fly on (drawn above the panels)
};

class Panels {
public:
    /// Builds every panel from assets/Layouts (hidden), registers it with a new UIManager, adds the
    /// reward operations (GameAward) to the controller's object and points the dropped coins at the gold
    /// counter. Needs the tables and the field built. Throws engine::Error naming the layout and element
    /// when a layout is broken.
    static PanelObjects Build(engine::Scene& scene);
    /// Makes frame (a panel's card) zoom in over about eight frames each time its panel opens.
    static void Pop(engine::GameObject& frame);
};

} // namespace content
