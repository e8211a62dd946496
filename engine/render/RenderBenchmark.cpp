// Per-frame CPU cost of the software renderer.
#include "engine/render/RenderBenchmark.h"

#include "engine/render/CameraView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

#include <ctime>

namespace engine {

namespace {
double ThreadCpuMs() {
    timespec ts{};
#ifdef __EMSCRIPTEN__
    // A page has no CPU clock; its one thread runs the frames without a break, so the wall clock of
    // the run is its CPU time.
    clock_gettime(CLOCK_MONOTONIC, &ts);
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
#endif
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
} // namespace

RenderBenchmark::Result RenderBenchmark::Run(Scene& scene, int frames, glm::ivec2 size,
                                             const std::function<void(Renderer&)>& overlay, int warmup) {
    auto r = SdlRenderer::CreateOffscreen(size);
    Renderer* previous = Renderer::Current();
    Renderer::SetCurrent(r.get());
    auto& rs = scene.GetSystem<RenderSystem>();
    double total = 0, draw = 0;
    Result out;
    for (int i = 0; i < warmup + frames; ++i) {
        double t0 = ThreadCpuMs();
        scene.Frame(1.0f / 60.0f);
        double t1 = ThreadCpuMs();
        CameraView* cam = rs.mainCamera();
        r->BeginFrame(cam ? cam->clearColor : Color::Hex(0x8FD3F4));
        rs.DrawMain(*r);
        if (overlay) overlay(*r);
        r->EndFrame();
        double t2 = ThreadCpuMs();
        if (i >= warmup) {
            total += t2 - t0;
            draw += t2 - t1;
        }
    }
    Renderer::SetCurrent(previous);
    out.frames = frames;
    out.cpuMsPerFrame = frames > 0 ? total / frames : 0;
    out.drawMsPerFrame = frames > 0 ? draw / frames : 0;
    out.lastFrame = r->stats();
    return out;
}

} // namespace engine
