/*
 * Checks which meshes RenderSystem submits for each camera, using a NullRenderer that counts them.
 * Things are built in a Scene, one frame is drawn through DrawMain or DrawCamera, and the
 * submitted count is compared. The steps build on each other: each hides one more thing, so their
 * order matters.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The position is local: under a parent at (100, 0, 0), a child given (0, 0, 3) stands at (100, 0,
// 3).
GameObject& Thing(Scene& s, const char* name, GameObject* parent, glm::vec3 pos) {
    GameObject& o = s.CreateObject(name, parent);
    o.transform().SetLocalPosition(pos);
    o.AddComponent<MeshRenderer>(MeshKind::Sphere);
    return o;
}
// Wraps the draw in a full frame of its own, so the result counts that draw alone and not the
// earlier ones.
int Submitted(NullRenderer& r, const std::function<void()>& draw) {
    r.BeginFrame(Color::Black());
    draw();
    r.EndFrame();
    return r.stats().meshesSubmitted;
}
} // namespace

TEST(RenderSystem, PreviewCameraSeesOnlyItsChildrenAndTheFieldNeverSeesThem) {
    Scene s;
    GameObject& main = s.CreateObject("Main Camera");
    main.transform().SetPosition({0, 5, -10});
    main.transform().LookAt({0, 0, 0});
    main.AddComponent<CameraView>();
    GameObject& other = s.CreateObject("OtherCamera");
    other.transform().SetPosition({100, 0, 0});
    auto& preview = other.AddComponent<CameraView>();
    preview.isMain = false;
    preview.onlyChildren = true;
    Thing(s, "enemy", nullptr, {0, 0, 0});
    Thing(s, "enemy2", nullptr, {1, 0, 0});
    GameObject& model = Thing(s, "turret preview", &other, {0, 0, 3});

    auto& rs = s.GetSystem<RenderSystem>();
    NullRenderer r;
    EXPECT_EQ(Submitted(r, [&] { rs.DrawMain(r); }), 2);
    EXPECT_EQ(Submitted(r, [&] { rs.DrawCamera(r, preview, {10, 10, 100, 100}); }), 1);

    // Hidden, destroyed or switched-off things are not drawn; a layer outside the mask neither.
    model.SetActive(false);
    EXPECT_EQ(Submitted(r, [&] { rs.DrawCamera(r, preview); }), 0);
    s.Find("enemy")->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(Submitted(r, [&] { rs.DrawMain(r); }), 1);
    s.Find("enemy2")->SetLayer(5);
    // Clears bit 5 and keeps the other layers. enemy2, the last thing still visible, is on layer
    // 5, so the count drops to 0.
    main.GetComponent<CameraView>()->cullingMask = ~(1u << 5);
    EXPECT_EQ(Submitted(r, [&] { rs.DrawMain(r); }), 0);
    // All layers are let through again, so the next zero must come from the destroyed object and
    // not from the mask.
    main.GetComponent<CameraView>()->cullingMask = ~0u;
    s.Destroy(s.Find("enemy2"));
    s.Frame(1 / 60.f);
    EXPECT_EQ(Submitted(r, [&] { rs.DrawMain(r); }), 0);
    EXPECT_EQ(rs.meshCount(), 0u); // the registry let go of the destroyed and the disabled
}
