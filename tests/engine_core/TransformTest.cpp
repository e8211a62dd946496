#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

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
