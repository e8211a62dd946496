// Levels that only translate are walked without their rotation and scale: every way of giving a level a
// rotation or a scale, or taking it away again, must show in the world values at once.
#include "engine/core/Scene.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The world values of t against the full matrix product, which never takes the shortcut.
void ExpectAgrees(const Transform& t, const char* what) {
    const glm::mat4 m = t.localToWorldMatrix();
    ExpectNear(t.position(), glm::vec3(m * glm::vec4(0, 0, 0, 1)), what);
    ExpectNear(t.TransformPoint({1, -2, 0.5f}), glm::vec3(m * glm::vec4(1, -2, 0.5f, 1)), what);
    ExpectNear(t.forward(), glm::normalize(glm::vec3(m * glm::vec4(0, 0, 1, 0))), what);
    ExpectNear(t.InverseTransformPoint(t.TransformPoint({0.3f, 0.7f, -1})), {0.3f, 0.7f, -1}, what, 1e-3f);
    glm::vec3 s = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale();
    ExpectNear(t.lossyScale(), s, what);
}
} // namespace

TEST(TransformPlainLevels, EverySetterThatTurnsOrScalesALevelIsSeenBelowIt) {
    struct Case {
        const char* name;
        std::function<void(Transform& mid, Transform& other)> change;
    };
    const Case cases[] = {
        {"local rotation", [](Transform& m, Transform&) { m.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }},
        {"local euler", [](Transform& m, Transform&) { m.SetLocalEulerAngles({0, 0, 40}); }},
        {"world rotation", [](Transform& m, Transform&) { m.SetRotation(glm::angleAxis(-1.1f, glm::vec3(1, 0, 0))); }},
        {"world euler", [](Transform& m, Transform&) { m.SetEulerAngles({30, 60, 0}); }},
        {"rotate", [](Transform& m, Transform&) { m.Rotate({0, 25, 0}); }},
        {"look at", [](Transform& m, Transform&) { m.LookAt({5, 1, -3}); }},
        {"local scale", [](Transform& m, Transform&) { m.SetLocalScale({2, 0.5f, 3}); }},
        {"re-parented under a turned, scaled object keeping the world values",
         [](Transform& m, Transform& o) { m.SetParent(&o, true); }},
        {"re-parented under a turned, scaled object keeping the local values",
         [](Transform& m, Transform& o) { m.SetParent(&o, false); }},
    };
    for (const Case& k : cases) {
        Scene scene;
        GameObject& root = scene.CreateObject("root");
        GameObject& mid = scene.CreateObject("mid", &root);
        GameObject& leaf = scene.CreateObject("leaf", &mid);
        GameObject& other = scene.CreateObject("other");
        root.transform().SetLocalPosition({1, 2, 3});
        mid.transform().SetLocalPosition({0, 1, -2});
        leaf.transform().SetLocalPosition({0.5f, 0, 1});
        other.transform().SetPosition({-3, 0, 4});
        other.transform().SetEulerAngles({0, 90, 20});
        other.transform().SetLocalScale({2, 2, 0.5f});
        ExpectAgrees(leaf.transform(), k.name);
        k.change(mid.transform(), other.transform());
        ExpectAgrees(mid.transform(), k.name);
        ExpectAgrees(leaf.transform(), k.name);
        // And back to a level that only translates: the world values follow again.
        mid.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        mid.transform().SetLocalScale(glm::vec3(1.0f));
        ExpectAgrees(leaf.transform(), k.name);
        const glm::vec3 before = leaf.transform().position();
        leaf.transform().SetPosition(before + glm::vec3(1, 0, 0));
        ExpectNear(leaf.transform().position(), before + glm::vec3(1, 0, 0), k.name);
    }
}

TEST(TransformPlainLevels, PlainLevelsGiveTheSameBitsAsTheFullArithmetic) {
    // A child of an untouched anchor: positions read through it are exactly the child's own values
    // plus the anchor's offset, as the full rotation by the identity gives them.
    Scene scene;
    GameObject& anchor = scene.CreateObject("anchor");
    anchor.transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    GameObject& e = scene.CreateObject("e", &anchor);
    const glm::vec3 local{1.2345f, -0.5f, 6.3f};
    e.transform().SetLocalPosition(local);
    const glm::vec3 full = glm::vec3(0.1f, 0.2f, 0.3f) + glm::quat(1, 0, 0, 0) * (glm::vec3(1.0f) * local);
    EXPECT_EQ(e.transform().position(), full);
    e.transform().SetPosition({2, 0, -1});
    EXPECT_EQ(e.transform().localPosition(), glm::vec3(2, 0, -1) - glm::vec3(0.1f, 0.2f, 0.3f));
}

// World values are cached until a level above changes: after any sequence of writes, reads must agree
// with the product of the local matrices, which has no cache.
TEST(TransformPlainLevels, CachedWorldValuesFollowEveryWriteAnywhereInTheTree) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& mid = scene.CreateObject("mid", &root);
    GameObject& leaf = scene.CreateObject("leaf", &mid);
    GameObject& side = scene.CreateObject("side", &root);
    GameObject& other = scene.CreateObject("other");
    GameObject* nodes[] = {&root, &mid, &leaf, &side, &other};
    auto reference = [](const Transform& t) {
        glm::mat4 m = t.localMatrix();
        for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
        return m;
    };
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto value = [&] { return static_cast<float>(next(2001)) / 500.0f - 2.0f; };
    for (int round = 0; round < 400; ++round) {
        Transform& t = nodes[next(4)]->transform(); // "other" only ever receives children
        switch (next(8)) {
        case 0: t.SetLocalPosition({value(), value(), value()}); break;
        case 1: t.SetPosition({value(), value(), value()}); break;
        case 2: t.Translate({value(), value(), value()}); break;
        case 3: t.SetLocalEulerAngles({value() * 90, value() * 90, value() * 90}); break;
        case 4: t.SetLocalRotation(glm::quat(1, 0, 0, 0)); break; // back to a plain level
        case 5: t.SetLocalScale(next(2) ? glm::vec3(1) : glm::vec3(1.5f, 0.5f + next(3), 2)); break;
        case 6: t.LookAt({value(), value(), value() + 5}); break;
        case 7: // move the leaf between parents, keeping or not its world values
            leaf.transform().SetParent(next(2) ? &mid.transform() : &other.transform(), next(2) != 0);
            break;
        }
        // Read some nodes between writes, so that cached values exist to go stale.
        for (GameObject* n : nodes) {
            if (next(3) == 0) continue;
            const Transform& r = n->transform();
            const glm::mat4 m = reference(r);
            ExpectNear(r.position(), glm::vec3(m[3]), (n->name() + " position").c_str(), 2e-3f);
            ExpectNear(r.TransformPoint({1, 0, 0}), glm::vec3(m * glm::vec4(1, 0, 0, 1)), (n->name() + " point").c_str(),
                       2e-3f);
            glm::quat q = r.localRotation();
            glm::vec3 sc = r.localScale();
            for (const Transform* p = r.parent(); p; p = p->parent()) {
                q = p->localRotation() * q;
                sc *= p->localScale();
            }
            ExpectNear(r.forward(), q * glm::vec3(0, 0, 1), n->name().c_str(), 2e-3f);
            ExpectNear(r.lossyScale(), sc, n->name().c_str(), 2e-3f);
        }
        if (HasFailure()) {
            ADD_FAILURE() << "first disagreement after write " << round;
            break;
        }
    }
}
