// Rigid bodies: a bouncing coin comes to rest, impulses, kinematic bodies, fast bodies are swept.
#include "PhysicsFixture.h"

#include <cmath>
#include <limits>
#include <glm/gtc/constants.hpp>

using namespace engine;
using Log = std::vector<std::string>;

TEST_F(PhysicsTest, BouncingCoinHitsTheGroundSeveralTimesThenRests) {
    Add<PlaneCollider>(Make("ground", {0, 0, 0}), false);
    GameObject& coin = Make("coin", {0, 1, 0});
    SphereCollider& col = Add<SphereCollider>(coin, false, 0.1f);
    col.bounciness = 0.6f;
    Rigidbody& body = coin.AddComponent<Rigidbody>();
    Recorder& rec = coin.AddComponent<Recorder>(log);
    body.AddForce({1.5f, 4, 0.5f});
    body.angularVelocity = {3, 0, 5};
    std::vector<double> hitTimes;
    rec.onHit = [&](const Collision&) { hitTimes.push_back(scene.time().fixedTime); };
    glm::vec3 restAt{0.0f};
    for (int i = 0; i < 250; ++i) { // 5 s
        Step();
        if (i == 199) restAt = coin.transform().position();
    }
    ASSERT_GE(hitTimes.size(), 3u) << "it should bounce more than once";
    EXPECT_LT(hitTimes.back(), 3.0) << "no new contact once resting";
    for (const Collision& c : rec.hits) {
        EXPECT_EQ(c.other->name(), "ground");
        EXPECT_NEAR(glm::length(c.normal - glm::vec3(0, 1, 0)), 0, 1e-5f);
    }
    glm::vec3 p = coin.transform().position();
    EXPECT_NEAR(p.y, 0.1f, 0.01f);
    EXPECT_LT(glm::length(p - restAt), 1e-3f) << "still sliding";
    EXPECT_LT(glm::length(body.velocity), 0.25f); // only this step's gravity, cancelled by the ground
    EXPECT_GT(p.x, 0.1f);                          // the push carried it sideways
}

TEST_F(PhysicsTest, BodiesFallBounceOffBoxesAndKinematicOnesStay) {
    GameObject& box = Make("box", {0, 0, 0});
    Add<BoxCollider>(box, false, glm::vec3(2, 1, 2)); // top at 0.5
    box.AddComponent<Recorder>(log, true);
    GameObject& ball = Make("ball", {0, 3, 0});
    Add<SphereCollider>(ball, false, 0.5f);
    Rigidbody& rb = ball.AddComponent<Rigidbody>();
    ball.AddComponent<Recorder>(log, true);
    GameObject& held = Make("held", {5, 3, 0});
    Add<SphereCollider>(held, false, 0.5f);
    Rigidbody& kin = held.AddComponent<Rigidbody>();
    kin.isKinematic = true;
    kin.AddForce({0, 10, 0});
    Step(100);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.01f); // resting on the box
    EXPECT_EQ(log, (Log{"box: hit ball", "ball: hit box"}));
    EXPECT_EQ(held.transform().position(), glm::vec3(5, 3, 0));
    EXPECT_EQ(kin.velocity, glm::vec3(0.0f));
    rb.SetMass(0); // refused
    EXPECT_EQ(rb.mass(), 1.0f);
}

TEST_F(PhysicsTest, FastBulletIsSweptThroughATargetAndItsBodyObjectHearsToo) {
    // The body is on the bullet's root, the collider on a child: both objects get the events.
    GameObject& bullet = Make("bullet", {0, 0, 0});
    Rigidbody& rb = bullet.AddComponent<Rigidbody>();
    rb.useGravity = false;
    bullet.AddComponent<Recorder>(log, true);
    Add<SphereCollider>(Make("tip", {0, 0, 0}, &bullet), true, 0.05f);
    rb.AddForce({0, 0, 150}); // 3 units per step, the target is 0.6 thick
    GameObject& enemy = Make("enemy", {0, 0, 4.5f});
    Add<SphereCollider>(enemy, false, 0.3f);
    enemy.AddComponent<Recorder>(log, true);
    Step(4);
    EXPECT_EQ(log, (Log{"bullet: enter enemy", "enemy: enter tip", "bullet: exit enemy", "enemy: exit tip"}));
}

TEST_F(PhysicsTest, ASpinningBodyTurnsAtItsAngularVelocity) {
    GameObject& top = Make("top", {0, 0, 0});
    Rigidbody& body = top.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.angularDrag = 0;
    body.angularVelocity = {0, glm::half_pi<float>(), 0}; // a quarter turn per second about y
    Step(50);                                             // 1 s
    const glm::quat q = top.transform().rotation();
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 90.0f, 1.0f); // +z turned onto +x
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body.angularVelocity - glm::vec3(0, glm::half_pi<float>(), 0)), 0.0f, 1e-6f);
}

// The angular velocity is a world one, whatever the body hangs under: a translating anchor (turned
// in place) or a turned parent (turned through the world rotation).
TEST_F(PhysicsTest, ASpinningBodyUnderAParentTurnsInTheWorld) {
    GameObject& anchor = Make("anchor", {2, 0, 1});
    GameObject& turned = Make("turned", {0, 1, 0});
    turned.transform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)));
    for (GameObject* parent : {&anchor, &turned}) {
        GameObject& top = Make("top", {0, 0, 0}, parent);
        top.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        const glm::quat start = top.transform().rotation();
        Rigidbody& body = top.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.angularDrag = 0;
        body.angularVelocity = {0, glm::half_pi<float>(), 0};
        Step(50);
        const glm::quat expected = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)) * start;
        const glm::quat q = top.transform().rotation();
        EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 2e-4f) << parent->name();
        EXPECT_NEAR(glm::length(top.transform().localRotation()), 1.0f, 1e-5f) << parent->name();
        scene.Destroy(&top);
        Step();
    }
}

// A body turned in place (under an anchor that only translates) and one turned through the world
// rotation (under a scaled, so not plain, parent that is not turned) compute the same step: their
// rotations stay equal to the bit, for spins about every axis, either way round, with resting axes and
// from a rotation with zero parts.
TEST_F(PhysicsTest, ABodyTurnedInPlaceTurnsToTheSameBitsAsThroughItsChain) {
    struct Case {
        const char* name;
        glm::vec3 spin;
        glm::quat start;
    };
    const Case cases[] = {
        {"about all three axes", {1.3f, -2.7f, 0.45f}, glm::normalize(glm::quat(0.9f, 0.2f, -0.3f, 0.1f))},
        {"a coin's spin", {5.5f, 0.0f, 1.25f}, glm::quat(1, 0, 0, 0)},
        {"backwards about y", {0.0f, -6.0f, 0.0f}, glm::normalize(glm::quat(0.0f, 0.6f, 0.0f, -0.8f))},
        {"fast about x", {40.0f, 0.0f, 0.0f}, glm::normalize(glm::quat(-0.5f, 0.5f, 0.5f, -0.5f))},
    };
    GameObject& anchor = Make("anchor", {1, 2, 3});
    GameObject& scaled = Make("scaled", {-1, 0, 0});
    scaled.transform().SetLocalScale({1, 1, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* tops[2];
        GameObject* parents[2] = {&anchor, &scaled};
        for (int k = 0; k < 2; ++k) {
            tops[k] = &Make("top", {0, 0, 0}, parents[k]);
            tops[k]->transform().SetLocalRotation(c.start);
            Rigidbody& body = tops[k]->AddComponent<Rigidbody>();
            body.useGravity = false;
            body.angularVelocity = c.spin;
        }
        for (int i = 0; i < 60; ++i) {
            Step();
            const glm::quat a = tops[0]->transform().rotation(), b = tops[1]->transform().rotation();
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w)
                << "step " << i << ": " << a.w << " " << a.x << " " << a.y << " " << a.z << " against " << b.w << " "
                << b.x << " " << b.y << " " << b.z;
        }
        EXPECT_GT(1.0f - std::abs(glm::dot(tops[0]->transform().rotation(), c.start)), 1e-3f) << "it did turn";
        for (GameObject* t : tops) scene.Destroy(t);
        Step();
    }
}

// A body's step is the documented one to the bit: gravity added, the velocity divided by 1 + drag × dt,
// the angular velocity likewise, and the move v × dt, on every axis alike.
TEST_F(PhysicsTest, ABodysStepGivesTheSameBitsAsItsFormula) {
    GameObject& top = Make("top", {0.25f, 3.0f, -1.5f});
    Rigidbody& body = top.AddComponent<Rigidbody>();
    body.drag = 0.5f;
    body.angularDrag = 0.3f;
    body.velocity = {1.7f, 4.1f, -2.3f};
    body.angularVelocity = {2.5f, -0.7f, 1.1f};
    const float dt = scene.time().fixedDeltaTime;
    const glm::vec3 fall = world.gravity() * dt;
    glm::vec3 v = body.velocity, w = body.angularVelocity, p = top.transform().position();
    for (int i = 0; i < 30; ++i) {
        Step();
        v += fall;
        v /= 1.0f + body.drag * dt;
        w /= 1.0f + body.angularDrag * dt;
        p += v * dt;
        ASSERT_EQ(body.velocity, v) << "step " << i;
        ASSERT_EQ(body.angularVelocity, w) << "step " << i;
        ASSERT_EQ(top.transform().position(), p) << "step " << i;
    }
}

// A velocity that is not finite on any one axis, linear or angular, stops the body where it is.
TEST_F(PhysicsTest, AVelocityNotFiniteOnAnyAxisStopsTheBody) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        glm::vec3 velocity, angular;
    };
    const Case cases[] = {
        {"velocity x infinite", {inf, 0, 0}, {0, 0, 0}},     {"velocity y not a number", {0, nan, 0}, {1, 0, 0}},
        {"velocity z infinite", {0, 0, -inf}, {0, 0, 0}},    {"spin x not a number", {1, 0, 0}, {nan, 0, 0}},
        {"spin y infinite", {0, 1, 0}, {0, inf, 0}},         {"spin z not a number", {0, 0, 1}, {0, 0, nan}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& top = Make("top", {1, 2, 3});
        Rigidbody& body = top.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.velocity = c.velocity;
        body.angularVelocity = c.angular;
        Step(2);
        EXPECT_EQ(body.velocity, glm::vec3(0.0f));
        EXPECT_EQ(body.angularVelocity, glm::vec3(0.0f));
        EXPECT_EQ(top.transform().position(), glm::vec3(1, 2, 3));
        scene.Destroy(&top);
        Step();
    }
}

// A layer number outside 0..31 meets nothing, also on a plane (the step keeps layers in a byte).
TEST_F(PhysicsTest, AGroundOnALayerOutOfRangeStopsNothing) {
    GameObject& ground = Make("ground", {0, 0, 0});
    ground.SetLayer(256);
    Add<PlaneCollider>(ground, false);
    GameObject& ball = Make("ball", {0, 1, 0});
    Add<SphereCollider>(ball, false, 0.1f);
    ball.AddComponent<Rigidbody>();
    for (int i = 0; i < 50; ++i) Step(); // 1 s of free fall
    EXPECT_LT(ball.transform().position().y, -2.0f);
}

// A moving, spinning body is where its chain puts it after each step, whether its anchor stands, was
// moved since the last step or is turned, and its sphere is met there; it turns as Transform::Spin
// turns a twin standing beside it.
TEST_F(PhysicsTest, AMovingSpinningBodyFollowsItsAnchorAndIsMetWhereItIs) {
    struct Case {
        const char* name;
        bool anchorWalks;
        bool anchorTurned;
    };
    const Case cases[] = {{"standing anchor", false, false}, {"anchor moved between steps", true, false},
                          {"turned anchor", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& anchor = Make("anchor", {1, 0, 0});
        if (c.anchorTurned) anchor.transform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
        GameObject& coin = Make("coin", {0, 0, 0}, &anchor);
        Add<SphereCollider>(coin, true, 0.2f);
        Rigidbody& body = coin.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.angularDrag = 0;
        body.velocity = {0, 0, 2}; // world units per second: 0.04 per step
        body.angularVelocity = {1, 2, 0.5f};
        GameObject& twin = Make("twin", {0, 5, 0}, &anchor);
        GameObject& gate = Make("gate", {0, 0, 0});
        Add<SphereCollider>(gate, true, 0.1f);
        gate.AddComponent<Recorder>(log);
        glm::vec3 expected = coin.transform().position();
        for (int i = 0; i < 25; ++i) {
            if (c.anchorWalks) {
                anchor.transform().Translate({0.1f, 0, 0});
                expected.x += 0.1f;
            }
            // The gate stands where the coin is due after this step: it is met there, not where it was.
            expected += body.velocity * scene.time().fixedDeltaTime;
            gate.transform().SetPosition(expected + glm::vec3(0, 0.25f, 0));
            Step();
            twin.transform().Spin(body.angularVelocity, scene.time().fixedDeltaTime);
            const glm::vec3 p = coin.transform().position();
            ASSERT_NEAR(glm::length(p - expected), 0.0f, 1e-4f) << "step " << i;
            ASSERT_TRUE(world.IsTouching(*gate.GetComponent<SphereCollider>(), *coin.GetComponent<SphereCollider>()))
                << "step " << i;
        }
        const glm::quat q = coin.transform().rotation(), t = twin.transform().rotation();
        EXPECT_NEAR(std::abs(glm::dot(q, t)), 1.0f, 1e-6f);
        EXPECT_GT(1.0f - std::abs(glm::dot(q, anchor.transform().rotation())), 1e-3f) << "it did turn";
        scene.Destroy(&anchor);
        scene.Destroy(&gate);
        Step();
        log.clear();
    }
}
