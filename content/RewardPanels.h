// The reward panels' scene content: upgrades, free upgrade, boosts, turret shop, free-buy prompt and
// shop, with their rows, shop items and looks.
#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

class RewardPanels {
public:
    /// Builds the panels hidden on the screens' canvas and registers them with the panel manager.
    /// Throws engine::Error naming the layout when one is broken.
    static void Build(engine::Scene& scene, engine::GameObject* modelCamera);
};

} // namespace content
