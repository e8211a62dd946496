// The scene the game is played in.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds the shell (UI_Config: tables, language, daily reset) and the battle field into the scene.
/// Without looks no meshes are made (headless runs). Throws engine::Error naming the table and field
/// when the packaged tables are broken.
void BuildPlayScene(engine::Scene& scene, bool withLooks);

} // namespace content
