// CPU cost of one drawn frame of the field with 200 walking enemies, on the software renderer at 540x960.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLabel3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

using namespace engine;

// Moves by the scene's delta time, so its position depends only on how many frames ran and on the
// fixed 1/60 s that each of them passes in.
struct Walker : Behaviour {
    float speed = 1;
    void Update() override {
        glm::vec3 p = transform().position();
        p.z -= speed * Time::deltaTime();
        // Adding the loop length instead of setting a start value keeps the overshoot: an enemy at
        // -5.9 comes back at 6.1, so enemies of equal speed keep their spacing.
        if (p.z < -5.8f) p.z += 12;
        transform().SetPosition(p);
    }
};

// The size goes to the mesh renderer and the object's own transform scale is left alone. Upright
// parts take the default layer 1, while the two ground planes are given -2 and -1 to sort apart
// from them.
void Part(Scene& s, GameObject* parent, MeshKind k, Color c, glm::vec3 pos, glm::vec3 scale, int layer = 1) {
    GameObject& o = s.CreateObject("part", parent);
    o.transform().SetLocalPosition(pos);
    o.AddComponent<MeshRenderer>(k, c, scale).sortLayer = layer;
}

// Submits a known load: 3 ground and wall meshes, 45 turret parts and 15 labels, plus one or two
// meshes per enemy. With 200 enemies and eyes that makes 448 meshes besides the labels, so a
// change to the field shifts the results.
void BuildField(Scene& s, int enemies, bool withEyes) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 12.5f, -17.5f});
    cam.transform().LookAt({0, 0, -4});
    auto& view = cam.AddComponent<CameraView>();
    view.lighting.fogStart = 18;
    view.lighting.fogEnd = 45;
    view.skyTop = Color::Hex(0x5AB8EE);
    Part(s, nullptr, MeshKind::Plane, Color::Hex(0x8CCB6A), {0, 0, 0}, {40, 1, 60}, -2);
    // Raised by 0.01 so that the path and the ground plane at y = 0 do not lie in the same plane.
    Part(s, nullptr, MeshKind::Plane, Color::Hex(0xE9D8A6), {0, 0.01f, 0}, {6.5f, 1, 13}, -1);
    Part(s, nullptr, MeshKind::RoundedBox, Color::Hex(0xB9A48A), {0, 0.4f, -6.3f}, {7.0f, 0.8f, 0.4f});
    for (int i = 0; i < 15; ++i) {
        GameObject& t = s.CreateObject("Turret");
        // Five columns and three rows from one index: turret 7 is column 2, row 1, which gives x =
        // 0 and z = -8.4.
        t.transform().SetPosition({-2.4f + 1.2f * float(i % 5), 0, -7.2f - 1.2f * float(i / 5)});
        Part(s, &t, MeshKind::Cylinder, Color::Hex(0x3B4252), {0, 0.15f, 0}, {0.8f, 0.3f, 0.8f});
        Part(s, &t, MeshKind::Sphere, Color::Hex(0x4F8DF7), {0, 0.55f, 0}, {0.7f, 0.6f, 0.7f});
        Part(s, &t, MeshKind::Box, Color::Hex(0x2E3440), {0, 0.6f, 0.45f}, {0.18f, 0.18f, 0.6f});
        GameObject& label = s.CreateObject("Level", &t);
        label.AddComponent<TextLabel3D>().text = std::to_string(i + 1);
    }
    for (int i = 0; i < enemies; ++i) {
        GameObject& e = s.CreateObject("Enemy");
        // Twenty per row, spread over the full width from -2.5 to 2.5, with rows 1.2 apart. Enemy
        // 45 is column 5, row 2: x is about -1.18 and z is -3.1.
        e.transform().SetPosition({-2.5f + 5.0f * float(i % 20) / 19.0f, 0, -5.5f + 12.0f * float(i / 20) / 10.0f});
        // Seven speeds from 0.5 to 1.1, so the rows mix as they walk and the overlap changes from
        // frame to frame.
        e.AddComponent<Walker>().speed = 0.5f + float(i % 7) * 0.1f;
        Part(s, &e, MeshKind::Capsule, Color::Hex(0xE8574F), {0, 0.45f, 0}, {0.7f, 0.9f, 0.7f});
        if (withEyes) Part(s, &e, MeshKind::Sphere, Color::White(), {0, 0.65f, -0.2f}, {0.28f, 0.28f, 0.2f});
    }
}

// One frame as the app runs it: the scene's frame, the field through the main camera, a few interface
// panels and texts, then present. Arguments: enemies, meshes per enemy (a body, or a body and an eye).
void BM_RenderFrame(benchmark::State& state) {
    Scene scene;
    BuildField(scene, int(state.range(0)), state.range(1) > 1);
    auto r = SdlRenderer::CreateOffscreen({540, 960});
    auto& rs = scene.GetSystem<RenderSystem>();
    auto frame = [&] {
        scene.Frame(1.0f / 60.0f);
        r->BeginFrame(Color::Hex(0x8FD3F4));
        rs.DrawMain(*r);
        r->DrawPanel({20, 20, 500, 90}, {.fill = Color::Hex(0xFFF4E0), .radius = 20, .border = Color::Hex(0xE0B071),
                                         .borderWidth = 3});
        r->DrawText("Gold 1,234,567", {20, 20, 500, 90}, {.size = 36, .color = Color::Hex(0x5A3A1A), .bold = true});
        r->EndFrame();
    };
    for (int i = 0; i < 10; ++i) frame(); // fill the text and mesh caches
    double cpu = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        // Elapsed milliseconds from the steady clock, summed over the timed loop only; the ten
        // warm-up frames are not in it.
        cpu += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // The iteration count is final only once the loop has ended, so the average is worked out
    // here.
    state.counters["ms_per_frame"] = cpu / double(state.iterations());
    state.counters["triangles"] = r->stats().trianglesDrawn;
    state.counters["meshes"] = r->stats().meshesSubmitted;
}
BENCHMARK(BM_RenderFrame)->Args({200, 1})->Args({200, 2})->Unit(benchmark::kMillisecond);

// The world pass alone (projection, lighting, sorting and rasterising), without the scene's frame.
void BM_WorldPassOnly(benchmark::State& state) {
    Scene scene;
    BuildField(scene, 200, true);
    auto r = SdlRenderer::CreateOffscreen({540, 960});
    auto& rs = scene.GetSystem<RenderSystem>();
    // The scene's frame is never run here, so the walkers stay where BuildField put them and each
    // iteration draws the same picture.
    for (auto _ : state) {
        r->BeginFrame(Color::Hex(0x8FD3F4));
        rs.DrawMain(*r);
        r->EndFrame();
    }
}
BENCHMARK(BM_WorldPassOnly)->Unit(benchmark::kMillisecond);

} // namespace
