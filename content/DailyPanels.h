// Scene content of the daily rewards: sign-in, online awards, the lucky wheel, achievements and the
// festival panels, on the screens' canvas.
#pragma once

namespace engine {
class Scene;
} // namespace engine

namespace content {

class DailyPanels {
public:
    /// Builds the panels into a scene whose screens (panel manager, bars) exist, and registers them.
    /// Throws engine::Error naming the layout when one is broken.
    static void Build(engine::Scene& scene);
};

} // namespace content
