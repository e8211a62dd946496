// The service behaviours of the play scene: rewarded adverts, analytics, and the advert panel.
#pragma once

namespace engine {
class Scene;
}

namespace content {

class Services {
public:
    /// Adds GameAdvert and StatisticData on one root object (after the shell, so that the first-game
    /// report sees the first login) and the full-screen advert panel of the simulated provider.
    static void Build(engine::Scene& scene);
};

} // namespace content
