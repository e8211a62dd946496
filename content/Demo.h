// A showcase of the interface toolkit over the live field: every control and every panel animation.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds the shell and the field (without the game's panels) plus a canvas with the demo panel (Layouts/Demo): buttons,
/// a slider, a scroll list, and one looping element per animation type. `bulwark play --demo` runs it.
void BuildDemoScene(engine::Scene& scene, bool withLooks);

} // namespace content
