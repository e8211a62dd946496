#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Transform, WorldAndLocalThroughParents) {
    Scene scene;
    GameObject& p = scene.CreateObject("p");
    p.transform().SetLocalPosition({1, 0, 0});
    p.transform().SetLocalEulerAngles({0, 90, 0});
    p.transform().SetLocalScale(glm::vec3(2));
    GameObject& c = scene.CreateObject("c", &p);
    c.transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    ExpectNear(c.transform().position(), {3, 0, 0});
    ExpectNear(c.transform().forward(), {1, 0, 0});
    c.transform().SetPosition({1, 0, -4});
    ExpectNear(c.transform().localPosition(), {2, 0, 0});

    // Re-parent keeping the world pose, then without.
    c.transform().SetParent(nullptr, true);
    ExpectNear(c.transform().position(), {1, 0, -4});
    ExpectNear(c.transform().lossyScale(), {2, 2, 2});
    c.transform().SetParent(&p.transform(), false);
    ExpectNear(c.transform().localPosition(), {1, 0, -4});
}

TEST(Transform, EulerAnglesReadBackNormalised) {
    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{30, 45, 10}, {30, 45, 10}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 0, -360}, {0, 0, 0}},
    };
    Scene scene;
    Transform& t = scene.CreateObject("t").transform();
    for (const Case& c : cases) {
        t.SetLocalEulerAngles(c.in);
        ExpectNear(t.localEulerAngles(), c.out, 1e-2f);
    }
}

TEST(Transform, LookAtPointsForward) {
    Scene scene;
    Transform& t = scene.CreateObject("t").transform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    t.LookAt({3, 0, 4});
    ExpectNear(t.forward(), {0.6f, 0, 0.8f});
    ExpectNear(t.up(), {0, 1, 0});
    t.LookAt({0, 10, 0}); // straight up must not produce NaN
    ExpectNear(t.forward(), {0, 1, 0});
    t.LookAt(t.position()); // no direction: unchanged
    ExpectNear(t.forward(), {0, 1, 0});
}

TEST(Transform, ChainShortcutsAgreeWithTheMatrices) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c", &b);
    a.transform().SetLocalPosition({1, 2, 3});
    a.transform().SetLocalEulerAngles({10, 70, 0});
    a.transform().SetLocalScale({2, 0.5f, 1.5f}); // non-uniform under a rotated child: shear
    b.transform().SetLocalPosition({-1, 0.5f, 2});
    b.transform().SetLocalEulerAngles({0, 30, 45});
    b.transform().SetLocalScale({1, 3, 0.7f});
    c.transform().SetLocalPosition({0.3f, -0.2f, 1});
    const glm::vec3 viaMatrix = glm::vec3(c.transform().localToWorldMatrix() * glm::vec4(0, 0, 0, 1));
    ExpectNear(c.transform().position(), viaMatrix);
    ExpectNear(c.transform().TransformPoint({1, 1, 1}),
               glm::vec3(c.transform().localToWorldMatrix() * glm::vec4(1, 1, 1, 1)));
    c.transform().SetPosition({4, -2, 7});
    ExpectNear(c.transform().position(), {4, -2, 7});
    ExpectNear(c.transform().InverseTransformPoint(c.transform().TransformPoint({2, 3, 4})), {2, 3, 4}, 1e-3f);
}

namespace {
/// Mirrors one transform's point and counts what it is told instead.
class PointMirror : public TransformWatcher {
public:
    explicit PointMirror(float reach) {
        point.reach = reach;
        SetMirrorTable(&point);
    }
    void TransformChanged(const Transform&, uint32_t, TransformChange what) override {
        if (what == TransformChange::Position) ++toldPositions;
    }
    MirroredPoint point;
    int toldPositions = 0;
};
} // namespace

// A mirrored point is written only while it and its reach stay finite on every axis; a move that
// overflows one of them, or is not a number, is told instead. Near the largest float the sum's
// rounding decides: a reach under half a unit in the last place of the largest float still fits.
TEST(Transform, AMirroredPointIsWrittenOnlyWhileItAndItsReachAreFinite) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        glm::vec3 to;
        float reach;
        bool written;
    };
    const Case cases[] = {
        {"an ordinary point", {1, -2, 3}, 0.5f, true},
        {"the largest float on x", {kMax, 0, 0}, 0.0f, true},
        {"the largest float on y, a reach that rounds away", {0, -kMax, 0}, 1e31f, true},
        {"the largest float on z, a reach that overflows", {0, 0, -kMax}, 1e32f, false},
        {"a reach that overflows alone", {0, 0, 0}, kInf, false},
        {"infinity on x", {-kInf, 0, 0}, 0.5f, false},
        {"infinity on y", {0, kInf, 0}, 0.5f, false},
        {"infinity on z", {0, 0, -kInf}, 0.5f, false},
        {"not a number on y", {0, kNaN, 0}, 0.5f, false},
        {"not a number on z", {0, 0, kNaN}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Transform& t = scene.CreateObject("point").transform();
        PointMirror mirror(c.reach);
        t.SetWatcher(&mirror, 0);
        t.SetMirrored(true);
        t.position(); // fresh, so that a move is a position-only change
        t.SetLocalPosition(c.to);
        EXPECT_EQ(mirror.toldPositions, c.written ? 0 : 1);
        if (c.written) EXPECT_EQ(mirror.point.position, c.to);
        else EXPECT_EQ(mirror.point.position, glm::vec3(0.0f)) << "the mirror keeps its last point";
        t.SetWatcher(nullptr, 0);
    }
}
