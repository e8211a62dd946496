// The world keeps colliders' shapes between steps: every kind of change made between two steps is seen
// at the next one, and a collider nothing touched is found where it was.
#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <limits>
#include <string>

using namespace engine;

namespace {

// One scene per case: a trigger probe of radius 0.5 at the origin, and a target the case builds apart
// from it (often under a holder).
struct Field {
    Field() { Physics::ResetLayerCollisions(); }
    ~Field() { Physics::ResetLayerCollisions(); }
    GameObject& Make(const std::string& name, const glm::vec3& pos, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetPosition(pos);
        return o;
    }
    template <class C, class... A> C& Add(GameObject& o, bool trigger, A&&... a) {
        C& c = o.AddComponent<C>(std::forward<A>(a)...);
        c.isTrigger = trigger;
        return c;
    }
    void Step() { scene.Frame(scene.time().fixedDeltaTime); }
    Scene scene;
    PhysicsWorld& world = scene.GetSystem<PhysicsWorld>();
    GameObject* probe = nullptr;
    GameObject* holder = nullptr;
    GameObject* target = nullptr;
};

struct ChangeCase {
    const char* name;
    std::function<void(Field&)> build;  ///< makes the target apart from the probe
    std::function<void(Field&)> change; ///< after two steps: makes it touch the probe
};

constexpr float kFar = 3.0f;

void SphereApart(Field& f) {
    f.target = &f.Make("target", {kFar, 0, 0}, f.holder);
    f.Add<SphereCollider>(*f.target, false, 0.5f);
}
SphereCollider& TargetSphere(Field& f) { return *f.target->GetComponent<SphereCollider>(); }

} // namespace

TEST(KeptShapes, EachChangeBetweenStepsIsSeenAtTheNextStep) {
    const ChangeCase cases[] = {
        {"radius written", SphereApart, [](Field& f) { TargetSphere(f).radius = kFar; }},
        {"centre written", SphereApart, [](Field& f) { TargetSphere(f).center = {-kFar, 0, 0}; }},
        {"box size written",
         [](Field& f) {
             f.target = &f.Make("target", {kFar, 0, 0});
             f.Add<BoxCollider>(*f.target, false, glm::vec3(1.0f));
         },
         [](Field& f) { f.target->GetComponent<BoxCollider>()->size = {2 * kFar, 1, 1}; }},
        {"capsule height written",
         [](Field& f) {
             f.target = &f.Make("target", {kFar, 0, 0});
             f.Add<CapsuleCollider>(*f.target, false, 0.25f, 1.0f, 0);
         },
         [](Field& f) { f.target->GetComponent<CapsuleCollider>()->height = 2 * kFar; }},
        {"capsule direction written",
         [](Field& f) {
             f.target = &f.Make("target", {kFar, 0, 0});
             f.Add<CapsuleCollider>(*f.target, false, 0.25f, 2 * kFar, 1);
         },
         [](Field& f) { f.target->GetComponent<CapsuleCollider>()->direction = 0; }},
        {"trigger flag written",
         [](Field& f) {
             // Two static solids overlap without forming a pair; a trigger pairs.
             f.probe->GetComponent<SphereCollider>()->isTrigger = false;
             f.target = &f.Make("target", {0.5f, 0, 0});
             f.Add<SphereCollider>(*f.target, false, 0.5f);
         },
         [](Field& f) { TargetSphere(f).isTrigger = true; }},
        {"moved", SphereApart, [](Field& f) { f.target->transform().SetPosition({0.5f, 0, 0}); }},
        {"scaled", SphereApart, [](Field& f) { f.target->transform().SetLocalScale(glm::vec3(2 * kFar)); }},
        {"parent moved",
         [](Field& f) {
             f.holder = &f.Make("holder", {0, 0, 0});
             SphereApart(f);
         },
         [](Field& f) { f.holder->transform().SetPosition({-kFar + 0.5f, 0, 0}); }},
        {"parent scaled",
         [](Field& f) {
             f.holder = &f.Make("holder", {0, 0, 0});
             SphereApart(f);
         },
         [](Field& f) { f.holder->transform().SetLocalScale(glm::vec3(0.1f)); }},
        {"parent turned",
         [](Field& f) {
             f.holder = &f.Make("holder", {kFar, 0, 0});
             SphereApart(f);
             f.target->transform().SetLocalPosition({kFar, 0, 0});
         },
         [](Field& f) { f.holder->transform().SetEulerAngles({0, 180, 0}); }},
        {"off-centre sphere turned",
         [](Field& f) {
             f.target = &f.Make("target", {kFar / 2, 0, 0});
             f.Add<SphereCollider>(*f.target, false, 0.5f).center = {kFar / 2, 0, 0};
         },
         [](Field& f) { f.target->transform().SetEulerAngles({0, 180, 0}); }},
        {"long box turned",
         [](Field& f) {
             f.target = &f.Make("target", {kFar, 0, 0});
             f.Add<BoxCollider>(*f.target, false, glm::vec3(0.2f, 0.2f, 2 * kFar + 1));
         },
         [](Field& f) { f.target->transform().SetEulerAngles({0, 90, 0}); }},
        {"re-parented",
         SphereApart,
         [](Field& f) {
             // The local place is kept: the world place moves by the new parent's.
             f.holder = &f.Make("holder", {-kFar, 0, 0});
             f.target->SetParent(f.holder);
         }},
        {"layer changed",
         [](Field& f) {
             Physics::IgnoreLayerCollision(0, 5);
             f.target = &f.Make("target", {0.5f, 0, 0});
             f.Add<SphereCollider>(*f.target, false, 0.5f);
             f.target->SetLayer(5);
         },
         [](Field& f) { f.target->SetLayer(6); }},
        {"own body switched off",
         [](Field& f) {
             // The probe and the target on one body form no pair.
             f.holder = &f.Make("holder", {0, 0, 0});
             f.probe->SetParent(f.holder);
             f.target = &f.Make("target", {0.5f, 0, 0}, f.holder);
             f.Add<SphereCollider>(*f.target, false, 0.5f);
             f.holder->AddComponent<Rigidbody>().isKinematic = true;
         },
         [](Field& f) { f.holder->GetComponent<Rigidbody>()->SetEnabled(false); }},
        {"own body switched off, another body registered at once",
         [](Field& f) {
             f.holder = &f.Make("holder", {0, 0, 0});
             f.probe->SetParent(f.holder);
             f.target = &f.Make("target", {0.5f, 0, 0}, f.holder);
             f.Add<SphereCollider>(*f.target, false, 0.5f);
             f.holder->AddComponent<Rigidbody>().isKinematic = true;
         },
         [](Field& f) {
             // The newcomer may take over what the world kept for the one that left.
             f.holder->GetComponent<Rigidbody>()->SetEnabled(false);
             f.Make("newcomer", {20, 0, 0}).AddComponent<Rigidbody>().isKinematic = true;
         }},
        {"body made non-kinematic",
         [](Field& f) {
             // Solids pair only when a body pushes one of them.
             f.probe->GetComponent<SphereCollider>()->isTrigger = false;
             f.target = &f.Make("target", {0.9f, 0, 0});
             f.Add<SphereCollider>(*f.target, false, 0.5f);
             Rigidbody& b = f.target->AddComponent<Rigidbody>();
             b.isKinematic = true;
             b.useGravity = false;
         },
         [](Field& f) { f.target->GetComponent<Rigidbody>()->isKinematic = false; }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Field f;
        f.probe = &f.Make("probe", {0, 0, 0});
        f.Add<SphereCollider>(*f.probe, true, 0.5f);
        c.build(f);
        const Collider& probe = *f.probe->GetComponent<SphereCollider>();
        const Collider& target = *f.target->GetComponent<Collider>();
        f.Step();
        f.Step();
        ASSERT_FALSE(f.world.IsTouching(probe, target)) << "the case starts apart";
        c.change(f);
        f.Step();
        EXPECT_TRUE(f.world.IsTouching(probe, target));
    }
}

TEST_F(PhysicsTest, AnObjectDestroyedBeforeAStepInTheSameFrameLeavesAtThatStep) {
    GameObject& probe = Make("probe", {0, 0, 0});
    auto& pc = Add<SphereCollider>(probe, true, 0.5f);
    GameObject& target = Make("target", {0.5f, 0, 0});
    GameObject& part = Make("part", {0, 0, 0}, &target);
    auto& tc = Add<SphereCollider>(part, false, 0.5f);
    probe.AddComponent<Recorder>(log);
    Step();
    ASSERT_TRUE(world.IsTouching(pc, tc));
    log.clear();
    scene.Destroy(&target);
    world.FixedStep(scene.time().fixedDeltaTime); // before the end of the frame frees it
    EXPECT_FALSE(world.IsTouching(pc, tc));
    EXPECT_EQ(log, std::vector<std::string>{"exit part"});
}

TEST_F(PhysicsTest, SpheresMovedEveryStepAreMetWhereTheyAreAndTwoOnOneObjectMoveTogether) {
    // Walkers move by transform writes between steps (the cheap path the world takes for spheres on
    // their object's origin); one of them carries a second, off-centre sphere.
    GameObject& wall = Make("wall", {0, 0, 5});
    auto& wc = Add<BoxCollider>(wall, true, glm::vec3(10, 1, 0.2f));
    GameObject& walker = Make("walker", {0, 0, 0});
    auto& body = Add<SphereCollider>(walker, false, 0.25f);
    auto& nose = Add<SphereCollider>(walker, false, 0.25f);
    nose.center = {0, 0, 1};
    std::vector<int> noseStep, bodyStep;
    for (int step = 1; step <= 25; ++step) {
        walker.transform().Translate({0, 0, 0.2f});
        walker.transform().Rotate({0, 0, 10}); // a turn about the walking axis leaves both in line
        Step();
        if (world.IsTouching(wc, nose) && noseStep.empty()) noseStep.push_back(step);
        if (world.IsTouching(wc, body) && bodyStep.empty()) bodyStep.push_back(step);
    }
    // The nose (z + 1 + 0.25 >= 4.9) at z >= 3.65, step 19; the body (z + 0.25 >= 4.9) at step 24.
    EXPECT_EQ(noseStep, std::vector<int>{19});
    EXPECT_EQ(bodyStep, std::vector<int>{24});
    nose.SetEnabled(false);
    Step();
    EXPECT_TRUE(world.IsTouching(wc, body)) << "the other collider of the object stays kept";
    walker.transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_FALSE(world.IsTouching(wc, body));
}

// A walker's lone sphere is kept up to date by its transform's writes alone; each way out of that (a
// second collider, an off-centre shape, a pause, a position that is not finite) must hand the moves
// back to the world, and each way back must take them up again.
TEST(KeptShapes, AWalkerIsMetWhereItIsAfterEachChangeOfItsColliders) {
    struct Case {
        const char* name;
        std::function<void(Field&, SphereCollider&)> change; ///< after two steps of walking
    };
    const Case cases[] = {
        {"a second sphere joins", [](Field& f, SphereCollider&) { f.Add<SphereCollider>(*f.target, false, 0.25f); }},
        {"a second sphere joins and leaves",
         [](Field& f, SphereCollider&) {
             auto& other = f.Add<SphereCollider>(*f.target, false, 0.25f);
             f.Step();
             other.SetEnabled(false);
         }},
        {"the centre is written", [](Field&, SphereCollider& s) { s.center = {0.1f, 0, 0}; }},
        {"the centre is written and put back",
         [](Field& f, SphereCollider& s) {
             s.center = {0.1f, 0, 0};
             f.Step();
             s.center = glm::vec3(0.0f);
         }},
        {"switched off and on",
         [](Field& f, SphereCollider& s) {
             s.SetEnabled(false);
             f.Step();
             s.SetEnabled(true);
         }},
        {"sent where no number reaches and back",
         [](Field& f, SphereCollider&) {
             f.target->transform().SetLocalPosition({std::numeric_limits<float>::infinity(), 0, 0});
             f.Step();
             f.target->transform().SetLocalPosition({kFar, 0, 0});
         }},
        {"given a body that carries it",
         [](Field& f, SphereCollider&) {
             Rigidbody& b = f.target->AddComponent<Rigidbody>();
             b.useGravity = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field f;
        f.probe = &f.Make("probe", {0, 0, 0});
        const Collider& probe = f.Add<SphereCollider>(*f.probe, true, 0.5f);
        SphereApart(f);
        SphereCollider& sphere = TargetSphere(f);
        for (int i = 0; i < 2; ++i) {
            f.target->transform().Translate({0, 0.01f, 0});
            f.Step();
        }
        c.change(f, sphere);
        f.Step();
        ASSERT_FALSE(f.world.IsTouching(probe, sphere)) << "still apart after the change";
        // Walks onto the probe in small writes, as an enemy does between steps, and off again.
        for (int i = 0; i < 4; ++i) f.target->transform().Translate({-kFar / 4, 0, 0});
        f.Step();
        for (const auto& comp : f.target->components()) {
            const auto* mine = ComponentCast<SphereCollider>(comp.get());
            if (mine && mine->isRegistered()) {
                EXPECT_TRUE(f.world.IsTouching(probe, *mine));
            }
        }
        f.target->transform().SetLocalPosition({kFar, 0, 0});
        f.Step();
        EXPECT_FALSE(f.world.IsTouching(probe, sphere));
    }
}

// A walker whose sphere left the world must not move the sphere that takes its place in the world's
// tables.
TEST_F(PhysicsTest, ASphereThatLeftIsNotMovedByItsFormerObjectsWalk) {
    GameObject& probe = Make("probe", {0, 0, 0});
    auto& pc = Add<SphereCollider>(probe, true, 0.5f);
    GameObject& walker = Make("walker", {3, 0, 0});
    auto& wc = Add<SphereCollider>(walker, false, 0.5f);
    Step();
    Step();
    wc.SetEnabled(false);
    GameObject& post = Make("post", {-3, 0, 0});
    auto& postc = Add<SphereCollider>(post, false, 0.5f);
    Step();
    walker.transform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_FALSE(world.IsTouching(pc, postc)) << "the post stands where it was";
    post.transform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_TRUE(world.IsTouching(pc, postc));
}

// A layer's list is kept from step to step and loses only the colliders that left it. Coins on a layer
// that meets nothing but the ground are listed and never sorted; the same coins met by a trigger of
// another layer are sorted. Either way, one coin leaving in each way must end its pair alone, and a
// newcomer taking its place in the world's tables must be met as what it is.
TEST(KeptShapes, ALayerKeepsItsListWhenOneOfItsCollidersLeaves) {
    constexpr int kGround = 1, kCoins = 2, kAside = 3, kProbe = 4;
    struct Case {
        const char* name;
        std::function<void(Field&, GameObject&)> change; ///< of the middle coin, after two steps
        bool stays;                                     ///< the middle coin still meets its partner
        bool newcomerMeets;                             ///< a sphere made after the change meets it
        bool freed = false;                             ///< the middle coin is gone at the end of the frame
    };
    const Case cases[] = {
        {"switched off", [](Field&, GameObject& c) { c.GetComponent<SphereCollider>()->SetEnabled(false); }, false,
         false},
        {"deactivated", [](Field&, GameObject& c) { c.SetActive(false); }, false, false},
        {"destroyed", [](Field& f, GameObject& c) { f.scene.Destroy(&c); }, false, false, true},
        {"moved to a layer that meets nothing", [](Field&, GameObject& c) { c.SetLayer(kAside); }, false, false},
        {"moved away and back before the step",
         [](Field&, GameObject& c) {
             c.SetLayer(kAside);
             c.SetLayer(kCoins);
         },
         true, false},
        {"made solid", [](Field&, GameObject& c) { c.GetComponent<SphereCollider>()->isTrigger = false; }, false,
         false},
        {"switched off, a newcomer of its layer takes its place",
         [](Field& f, GameObject& c) {
             c.GetComponent<SphereCollider>()->SetEnabled(false);
             GameObject& n = f.Make("newcomer", c.transform().position());
             n.SetLayer(kCoins);
             f.Add<SphereCollider>(n, true, 0.25f);
         },
         false, true},
        {"switched off, a newcomer of a layer that meets nothing takes its place",
         [](Field& f, GameObject& c) {
             c.GetComponent<SphereCollider>()->SetEnabled(false);
             GameObject& n = f.Make("newcomer", c.transform().position());
             n.SetLayer(kAside);
             f.Add<SphereCollider>(n, true, 0.25f);
         },
         false, false},
    };
    for (bool sorted : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sorted ? ", met by a trigger" : ", on the ground"));
            Field f;
            for (int l = 0; l < 32; ++l)
                if (l != (sorted ? kProbe : kGround)) Physics::IgnoreLayerCollision(kCoins, l);
            for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(kAside, l);
            // The partner: the ground, or a wide solid sphere (trigger coins pair with it, solid ones
            // on no body do not).
            GameObject& partner = f.Make("partner", {0, sorted ? 0.0f : 0.1f, 0});
            partner.SetLayer(sorted ? kProbe : kGround);
            Collider* met = sorted ? static_cast<Collider*>(&f.Add<SphereCollider>(partner, false, 3.0f))
                                   : static_cast<Collider*>(&f.Add<PlaneCollider>(partner, false));
            std::vector<GameObject*> coins;
            for (int i = 0; i < 5; ++i) {
                GameObject& coin = f.Make("coin" + std::to_string(i), {-1.0f + 0.5f * float(i), 0.2f, 0});
                coin.SetLayer(kCoins);
                f.Add<SphereCollider>(coin, true, 0.25f);
                coins.push_back(&coin);
            }
            f.Step();
            f.Step();
            for (GameObject* coin : coins)
                ASSERT_TRUE(f.world.IsTouching(*met, *coin->GetComponent<SphereCollider>())) << coin->name();
            c.change(f, *coins[2]);
            f.Step();
            f.Step();
            for (size_t i = 0; i < coins.size(); ++i) {
                if (i == 2 && c.freed) continue;
                const bool expected = i != 2 || c.stays;
                EXPECT_EQ(f.world.IsTouching(*met, *coins[i]->GetComponent<SphereCollider>()), expected)
                    << coins[i]->name();
            }
            const size_t pairs = coins.size() - (c.stays ? 0 : 1) + (c.newcomerMeets ? 1 : 0);
            EXPECT_EQ(f.world.pairCount(), pairs);
            if (GameObject* n = f.scene.Find("newcomer")) {
                EXPECT_EQ(f.world.IsTouching(*met, *n->GetComponent<SphereCollider>()), c.newcomerMeets);
            }
        }
    }
}

// A crowd of plain spheres (on their objects' origins, on no body) is read in one quick way, a few
// triggers of another layer looked up in it; a member that stops being one must be read as what it
// is now.
TEST(KeptShapes, ACrowdMemberThatStopsBeingAPlainSphereIsMetWhereItsShapeIs) {
    constexpr int kCrowd = 1, kProbe = 2;
    struct Case {
        const char* name;
        std::function<void(Field&, GameObject&)> change; ///< of the far member, after two steps
    };
    const Case cases[] = {
        {"its centre is written onto the probe",
         [](Field&, GameObject& m) { m.GetComponent<SphereCollider>()->center = {-10, 0, 0}; }},
        {"it is given a body and thrown through the probe",
         [](Field&, GameObject& m) {
             m.transform().SetPosition({-3, 0, 0});
             Rigidbody& b = m.AddComponent<Rigidbody>();
             b.useGravity = false;
             b.velocity = {150, 0, 0}; // 3 units in a step: from x = -3 to 3, over the probe
         }},
        {"a long box takes its sphere's place",
         [](Field& f, GameObject& m) {
             m.GetComponent<SphereCollider>()->SetEnabled(false);
             f.Add<BoxCollider>(m, false, glm::vec3(21, 1, 1)); // from x = -0.5
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field f;
        Physics::IgnoreLayerCollision(kCrowd, kCrowd);
        Physics::IgnoreLayerCollision(kProbe, kProbe);
        f.probe = &f.Make("probe", {0, 0, 0});
        f.probe->SetLayer(kProbe);
        const Collider& probe = f.Add<SphereCollider>(*f.probe, true, 0.5f);
        std::vector<GameObject*> crowd;
        for (float x : {-6.0f, -4.5f, -3.0f, 0.6f, 3.0f, 4.5f, 10.0f}) {
            GameObject& m = f.Make("member" + std::to_string(crowd.size()), {x, 0, 0});
            m.SetLayer(kCrowd);
            f.Add<SphereCollider>(m, false, 0.25f);
            crowd.push_back(&m);
        }
        GameObject& far = *crowd.back();
        auto touching = [&] {
            std::vector<std::string> names;
            for (GameObject* m : crowd)
                for (const auto& comp : m->components())
                    if (const auto* col = ComponentCast<Collider>(comp.get()); col && col->isRegistered())
                        if (f.world.IsTouching(probe, *col)) names.push_back(m->name());
            return names;
        };
        f.Step();
        f.Step();
        ASSERT_EQ(touching(), std::vector<std::string>{"member3"});
        c.change(f, far);
        f.Step();
        EXPECT_EQ(touching(), (std::vector<std::string>{"member3", far.name()}));
    }
}

// Whether contacts push a sphere on a body, and the move it is tested over, are read from its body as
// the step found it: bodies leave, come back and turn kinematic under spheres that rest on a box.
TEST_F(PhysicsTest, SpheresOnBodiesArePushedAsTheirBodiesAreNow) {
    GameObject& floor = Make("floor", {0, 0, 0});
    const Collider& fc = Add<BoxCollider>(floor, false, glm::vec3(20, 1, 2)); // top at 0.5
    std::vector<SphereCollider*> balls;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        GameObject& ball = Make("ball" + std::to_string(i), {-4.0f + 4.0f * float(i), 1.0f, 0});
        balls.push_back(&Add<SphereCollider>(ball, false, 0.5f));
        bodies.push_back(&ball.AddComponent<Rigidbody>());
    }
    auto resting = [&] {
        std::vector<bool> on;
        for (const SphereCollider* b : balls) on.push_back(world.IsTouching(fc, *b));
        return on;
    };
    Step(10);
    ASSERT_EQ(resting(), (std::vector<bool>{true, true, true}));
    balls[0]->center = {0.01f, 0, 0}; // no longer on its object's origin
    bodies[1]->SetEnabled(false);     // a static sphere on a static box: no contact
    Step();
    EXPECT_EQ(resting(), (std::vector<bool>{true, false, true}));
    bodies[2]->isKinematic = true; // nothing pushes either side now
    Step();
    EXPECT_EQ(resting(), (std::vector<bool>{true, false, false}));
    bodies[1]->SetEnabled(true);
    bodies[2]->isKinematic = false;
    balls[0]->center = glm::vec3(0.0f);
    Step();
    EXPECT_EQ(resting(), (std::vector<bool>{true, true, true}));
    for (const SphereCollider* b : balls)
        EXPECT_NEAR(b->transform().position().y, 1.0f, 0.02f) << b->gameObject().name() << " rests on the box";
}

// Off-centre shapes on bodies are kept in a list of their own and shaped again as their bodies move;
// taking them off it one by one, in any order, must leave the others met where they are.
TEST_F(PhysicsTest, OffCentreShapesOnBodiesLeaveOneByOne) {
    GameObject& probe = Make("probe", {0, 0, 0});
    const Collider& pc = Add<SphereCollider>(probe, true, 0.5f);
    std::vector<GameObject*> carts;
    std::vector<SphereCollider*> noses;
    for (int i = 0; i < 3; ++i) {
        GameObject& cart = Make("cart" + std::to_string(i), {-2.0f - float(i), 0, 0});
        SphereCollider& nose = Add<SphereCollider>(cart, false, 0.25f);
        nose.center = {2.0f + float(i), 0, 0}; // on the probe
        Rigidbody& b = cart.AddComponent<Rigidbody>();
        b.useGravity = false;
        carts.push_back(&cart);
        noses.push_back(&nose);
    }
    Step();
    for (const SphereCollider* n : noses) ASSERT_TRUE(world.IsTouching(pc, *n));
    for (int i = 2; i >= 0; --i) {
        carts[size_t(i)]->transform().Translate({0, 0.1f, 0}); // shaped again: back onto the list
        Step();
        noses[size_t(i)]->SetEnabled(false);
        carts[0]->transform().Translate({0, -0.05f, 0});
        Step();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(world.IsTouching(pc, *noses[size_t(k)]), k < i) << "nose " << k << " after " << i << " left";
        // A newcomer takes the place the nose left in the world's tables.
        GameObject& post = Make("post" + std::to_string(i), {0.5f, 0, 0});
        const Collider& postc = Add<SphereCollider>(post, false, 0.25f);
        Step();
        EXPECT_TRUE(world.IsTouching(pc, postc));
    }
}
