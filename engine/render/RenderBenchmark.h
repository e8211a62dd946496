// Measures what one drawn frame of a scene costs on the off-screen software renderer.
#pragma once
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

#include <functional>

namespace engine {

/// For a render benchmark command: runs the scene's frames and draws them (field through the main camera,
/// then the overlay) off-screen, timing the CPU of this thread only, so other load on the machine
/// hardly changes the figure.
class RenderBenchmark {
public:
    struct Result {
        double cpuMsPerFrame = 0; ///< scene frame + drawing, mean over the measured frames
        double drawMsPerFrame = 0;///< the drawing part alone
        int frames = 0;
        RenderStats lastFrame;
    };
    /// Warms up for `warmup` frames (caches fill), then measures `frames` frames of 1/60 s.
    static Result Run(Scene& scene, int frames, glm::ivec2 size = {540, 960},
                      const std::function<void(Renderer&)>& overlay = {}, int warmup = 30);
};

} // namespace engine
