// The reward panels of the field gifts: the two gift offers, the award box and the rating prompt.
#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

class GiftPanels {
public:
    /// Builds UI_BigGift, UI_SuccessGift, UI_AwardBox and UI_Rate from assets/Layouts under the canvas
    /// (hidden) and registers them with the panel manager there.
    static void Build(engine::Scene& scene, engine::GameObject& canvas);
};

} // namespace content
