// Trigger enter/exit: order along a path, leaving by switching off, callbacks that destroy.
#include "PhysicsFixture.h"

#include "engine/core/Handle.h"

using namespace engine;
using Log = std::vector<std::string>;

TEST_F(PhysicsTest, MovingTriggerMeetsCollidersInPathOrderAndSkipsIgnoredLayers) {
    GameObject& mover = Make("mover", {0, 0, 0});
    Add<SphereCollider>(mover, true, 0.5f);
    mover.AddComponent<Recorder>(log, true);
    GameObject& a = Make("A", {3, 0, 0});
    Add<BoxCollider>(a, false, glm::vec3(1.0f));
    a.AddComponent<Recorder>(log, true);
    GameObject& b = Make("B", {6, 0, 0});
    Add<SphereCollider>(b, false, 0.5f);
    GameObject& ghost = Make("ghost", {4.5f, 0, 0});
    Add<SphereCollider>(ghost, false, 0.5f);
    int ghosts = Layers::NameToLayer("PhysicsTestGhost");
    ghost.SetLayer(ghosts);
    Physics::IgnoreLayerCollision(ghosts, 0);

    // The sphere touches A for x in [2, 4] and B for x in [5, 7]; it moves 0.25 per step.
    std::vector<std::pair<float, size_t>> logSizeAt;
    for (int i = 1; i <= 32; ++i) {
        mover.transform().SetPosition({0.25f * i, 0, 0});
        Step();
        logSizeAt.push_back({0.25f * i, log.size()});
    }
    EXPECT_EQ(log, (Log{"mover: enter A", "A: enter mover", "mover: exit A", "A: exit mover", "mover: enter B",
                        "mover: exit B"}));
    auto sizeAt = [&](float x) {
        for (auto& [px, n] : logSizeAt)
            if (px == x) return n;
        return size_t(99);
    };
    EXPECT_EQ(sizeAt(1.75f), 0u);
    EXPECT_EQ(sizeAt(2.0f), 2u); // touching counts
    EXPECT_EQ(sizeAt(4.0f), 2u);
    EXPECT_EQ(sizeAt(4.25f), 4u);
    EXPECT_EQ(sizeAt(5.0f), 5u);
    EXPECT_EQ(sizeAt(7.25f), 6u);
}

TEST_F(PhysicsTest, LeavingByDisableDeactivateOrDestroySendsOneExit) {
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject& obj, Collider& c)> leave;
        bool exitBeforeFrameEnds; ///< delivered from OnDisable at once
    };
    const Case cases[] = {
        {"collider disabled", [](Scene&, GameObject&, Collider& c) { c.SetEnabled(false); }, true},
        {"object deactivated", [](Scene&, GameObject& o, Collider&) { o.SetActive(false); }, true},
        {"parent deactivated", [](Scene&, GameObject& o, Collider&) { o.parent()->SetActive(false); }, true},
        {"object destroyed", [](Scene& s, GameObject& o, Collider&) { s.Destroy(&o); }, false},
        {"parent destroyed", [](Scene& s, GameObject& o, Collider&) { s.Destroy(o.parent()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log events;
        GameObject& zone = Make("zone", {0, 0, 0});
        Add<BoxCollider>(zone, true, glm::vec3(4.0f));
        zone.AddComponent<Recorder>(events);
        GameObject& holder = Make("holder", {0, 0, 0});
        GameObject& enemy = Make("enemy", {1, 0, 0}, &holder);
        Collider& col = Add<SphereCollider>(enemy, false, 0.5f);
        Step();
        ASSERT_EQ(events, Log{"enter enemy"});

        c.leave(scene, enemy, col);
        EXPECT_EQ(events.size(), c.exitBeforeFrameEnds ? 2u : 1u);
        Step(3);
        EXPECT_EQ(events, (Log{"enter enemy", "exit enemy"}));
        if (c.exitBeforeFrameEnds) {
            EXPECT_FALSE(world.IsTouching(*zone.GetComponent<Collider>(), col));
            // Coming back is a new enter.
            col.SetEnabled(true);
            holder.SetActive(true);
            enemy.SetActive(true);
            Step();
            EXPECT_EQ(events, (Log{"enter enemy", "exit enemy", "enter enemy"}));
            scene.Destroy(&holder);
        }
        scene.Destroy(&zone);
        Step();
    }
    EXPECT_EQ(world.colliderCount(), 0u);
}

TEST_F(PhysicsTest, CallbackThatDestroysOrSwitchesOffOthersLeavesConsistentEvents) {
    // Created in this order, the zone hears about "victim" before "doomed" and "late" in the same step.
    GameObject& zone = Make("zone", {0, 0, 0});
    Add<SphereCollider>(zone, true, 2.0f);
    Recorder& rec = zone.AddComponent<Recorder>(log, true);
    GameObject& victim = Make("victim", {1, 0, 0});
    Add<SphereCollider>(victim, false, 0.5f);
    victim.AddComponent<Recorder>(log, true);
    GameObject& doomed = Make("doomed", {0, 1, 0});
    Add<SphereCollider>(doomed, false, 0.5f);
    doomed.AddComponent<Recorder>(log, true);
    GameObject& late = Make("late", {-1, 0, 0});
    Collider& lateCol = Add<SphereCollider>(late, false, 0.5f);
    late.AddComponent<Recorder>(log, true);
    Weak<GameObject> victimRef(&victim);
    rec.onEnter = [&](Collider& other) {
        if (&other.gameObject() != &victim) return;
        scene.Destroy(&victim);
        scene.Destroy(&doomed);    // its enter of this step is now stale
        lateCol.SetEnabled(false); // and so is this one's
        GameObject& spawned = scene.CreateObject("spawned");
        spawned.AddComponent<SphereCollider>(0.5f).isTrigger = true;
    };
    Step();
    // The victim, destroyed before its own side was told, hears nothing; "doomed" and "late" never
    // entered, so they get no exit; the object created in the callback joins at the next step.
    EXPECT_EQ(log, (Log{"zone: enter victim", "zone: exit victim"}));
    EXPECT_FALSE(victimRef);
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"zone: enter spawned"}));
}

TEST_F(PhysicsTest, CapsuleTriggerCoversItsSegmentAndFollowsRotation) {
    // A beam from the origin, 9 long, radius 0.1, pointing along its local z.
    GameObject& beam = Make("beam", {0, 0, 0});
    CapsuleCollider& cap = Add<CapsuleCollider>(beam, true, 0.1f, 9.0f, 2);
    cap.center = {0, 0, 4.5f};
    beam.AddComponent<Recorder>(log);
    struct Target {
        const char* name;
        glm::vec3 pos;
        bool alongZ, alongX; ///< inside when the beam points along +z, along +x
    };
    const Target targets[] = {
        {"near side", {0.3f, 0, 4}, true, false},   // 0.3 from the axis, radii sum 0.6
        {"too far aside", {1, 0, 4}, false, false},
        {"past the tip", {0, 0, 9.7f}, false, false}, // tip at 9
        {"at the tip cap", {0, 0, 9.4f}, true, false},  // 0.5 from the cap centre at 8.9
        {"behind the start", {0, 0, -0.7f}, false, false},
        {"on x", {5, 0, 0.2f}, false, true},
    };
    for (const Target& t : targets) Add<SphereCollider>(Make(t.name, t.pos), false, 0.5f);
    auto inside = [&] {
        std::vector<std::string> names;
        for (const Target& t : targets)
            if (world.IsTouching(cap, *scene.Find(t.name)->GetComponent<Collider>())) names.push_back(t.name);
        return names;
    };
    auto expected = [&](bool x) {
        std::vector<std::string> names;
        for (const Target& t : targets)
            if (x ? t.alongX : t.alongZ) names.push_back(t.name);
        return names;
    };
    Step();
    EXPECT_EQ(inside(), expected(false));
    EXPECT_EQ(log, (Log{"enter near side", "enter at the tip cap"}));
    log.clear();
    beam.transform().LookAt({1, 0, 0});
    Step();
    EXPECT_EQ(inside(), expected(true));
    EXPECT_EQ(log, (Log{"exit near side", "exit at the tip cap", "enter on x"}));
}

TEST_F(PhysicsTest, GrowingSearchSphereTouchesTheNearestFirst) {
    // A turret grows its search sphere until something touches it, then switches it off.
    GameObject& turret = Make("turret", {0, 0, 0});
    GameObject& search = Make("search", {0, 0, 0}, &turret);
    SphereCollider& sphere = Add<SphereCollider>(search, true, 0.5f);
    Recorder& rec = search.AddComponent<Recorder>(log);
    std::string target;
    rec.onEnter = [&](Collider& other) {
        target = other.gameObject().name();
        search.transform().SetLocalScale(glm::vec3(1.0f));
        sphere.SetEnabled(false);
    };
    Add<SphereCollider>(Make("far", {0, 0, 5}), false, 0.5f);
    Add<SphereCollider>(Make("near", {-2.2f, 0, 2.2f}), false, 0.5f); // 3.11 away
    float scale = 1;
    int steps = 0;
    while (target.empty() && steps < 20) {
        scale += 2; // the radius grows by 1 per step
        search.transform().SetLocalScale(glm::vec3(scale));
        Step();
        ++steps;
    }
    EXPECT_EQ(target, "near");
    EXPECT_EQ(steps, 3); // radius 3.5 is the first to reach 3.11 - 0.5
    EXPECT_EQ(log, (Log{"enter near", "exit near"})); // switched off inside the callback
}

// A few colliders of one layer against a crowd of another, where every pair holds a trigger: each
// overlap is found, whichever side starts first along the sweep, however much wider a crowd member
// is than its neighbours, whichever layer is numbered lower and whichever side is the trigger, and
// in a crowd of thousands, whose pairs are tested in batches.
TEST_F(PhysicsTest, AFewTriggersMeetEveryOverlapInACrowdOfAnotherLayer) {
    const int low = Layers::NameToLayer("PhysicsTestProbeLow");
    const int crowdLayer = Layers::NameToLayer("PhysicsTestCrowd");
    const int high = Layers::NameToLayer("PhysicsTestProbeHigh");
    ASSERT_TRUE(low > 0 && low < crowdLayer && crowdLayer < high);
    struct Case {
        const char* name;
        int probeLayer;
        bool probesAreTriggers;
        int crowdSize;
    };
    const Case cases[] = {
        {"trigger probes, lower layer", low, true, 80},
        {"trigger probes, higher layer", high, true, 80},
        {"solid probes among a trigger crowd", high, false, 80},
        {"trigger probes in a crowd of thousands", low, true, 1500},
        {"solid probes among a trigger crowd of thousands", high, false, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        // A long column (so the sweep runs along z) of small spheres, with a few wide ones among them.
        std::vector<SphereCollider*> crowd;
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < c.crowdSize; ++i) {
            const float radius = i % 13 == 0 ? 3.0f : 0.2f + 0.3f * next();
            GameObject& o = Make("crowd", {4.0f * next() - 2.0f, 0, 0.5f * float(i)});
            o.SetLayer(crowdLayer);
            crowd.push_back(&Add<SphereCollider>(o, !c.probesAreTriggers, radius));
            made.push_back(&o);
        }
        std::vector<SphereCollider*> probes;
        // Inside a wide one far past its start, at a small one's edge, in the open, along the column,
        // and a wide probe over a stretch of it, which meets more members than a batch holds.
        for (const glm::vec4 p : {glm::vec4(0, 0, 8.5f, 0.25f), glm::vec4(1.2f, 0, 20.0f, 0.25f),
                                  glm::vec4(9, 0, 30, 0.25f), glm::vec4(-0.5f, 0, 26.0f, 0.25f),
                                  glm::vec4(0.3f, 0, 39.0f, 0.25f), glm::vec4(0, 0, 30.0f, 6.0f)}) {
            GameObject& o = Make("probe", glm::vec3(p));
            o.SetLayer(c.probeLayer);
            probes.push_back(&Add<SphereCollider>(o, c.probesAreTriggers, p.w));
            made.push_back(&o);
        }
        Physics::IgnoreLayerCollision(c.probeLayer, crowdLayer, false);
        Step();
        int touching = 0;
        for (SphereCollider* p : probes)
            for (SphereCollider* m : crowd) {
                const float gap = glm::length(p->transform().position() - m->transform().position()) -
                                  (p->radius.get() + m->radius.get());
                if (std::abs(gap) < 1e-3f) continue; // too close to call
                EXPECT_EQ(world.IsTouching(*p, *m), gap < 0)
                    << "probe at " << p->transform().position().z << ", crowd member at "
                    << m->transform().position().z << " radius " << m->radius.get();
                touching += gap < 0;
            }
        EXPECT_GT(touching, 3);
        for (GameObject* o : made) scene.Destroy(o);
        Step();
    }
}

// A column of equal spheres on a layer that meets itself, placed by a seeded draw.
class SelfMeetingCrowd {
public:
    static constexpr float kRadius = 0.3f;
    SelfMeetingCrowd(Scene& scene, size_t count, uint32_t seed) : seed_(seed) {
        const int layer = Layers::NameToLayer("PhysicsTestCrowd");
        Physics::IgnoreLayerCollision(layer, layer, false);
        for (size_t i = 0; i < count; ++i) {
            GameObject& o = scene.CreateObject("member");
            o.transform().SetPosition({2.0f * Next(), 0, 0.4f * float(i)});
            o.SetLayer(layer);
            auto& c = o.AddComponent<SphereCollider>(kRadius);
            c.isTrigger = true;
            members.push_back(&c);
        }
    }
    float Next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return float(seed_ >> 8) / float(1u << 24);
    }
    SphereCollider& At(size_t i) { return *members[i % members.size()]; }
    static void PlaceAt(SphereCollider& m, float z) {
        glm::vec3 p = m.transform().position();
        p.z = z;
        m.transform().SetPosition(p);
    }
    /// Each pair closer than two radii touches in the world and no other pair does (pairs at about
    /// two radii apart are too close to call). Returns the pairs that touch.
    size_t ExpectTouchingExactly(const PhysicsWorld& world) {
        std::vector<std::pair<float, size_t>> byZ; // neighbours along z: further apart never touch
        for (size_t i = 0; i < members.size(); ++i) byZ.push_back({members[i]->transform().position().z, i});
        std::sort(byZ.begin(), byZ.end());
        size_t touching = 0, unsure = 0, wrong = 0;
        for (size_t a = 0; a < byZ.size(); ++a)
            for (size_t b = a + 1; b < byZ.size() && byZ[b].first - byZ[a].first <= 2 * kRadius + 0.01f; ++b) {
                SphereCollider& x = *members[byZ[a].second];
                SphereCollider& y = *members[byZ[b].second];
                const float gap = glm::length(x.transform().position() - y.transform().position()) - 2 * kRadius;
                if (std::abs(gap) < 1e-3f) {
                    ++unsure;
                    continue;
                }
                wrong += world.IsTouching(x, y) != (gap < 0);
                touching += gap < 0;
            }
        EXPECT_EQ(wrong, 0u);
        EXPECT_GE(world.pairCount(), touching);
        EXPECT_LE(world.pairCount(), touching + unsure);
        return touching;
    }
    std::vector<SphereCollider*> members;

private:
    uint32_t seed_;
};

// A crowd that meets itself, reshuffled along the sweep on some steps and nudged on the others: its
// order is sorted anew whichever way each step takes, and every overlap is found at every step.
TEST_F(PhysicsTest, ACrowdReshuffledOrNudgedMeetsItselfWhereItIsAtEveryStep) {
    SelfMeetingCrowd crowd(scene, 300, 777);
    Step();
    for (int step = 0; step < 16; ++step) {
        SCOPED_TRACE(step);
        const bool reshuffle = step % 5 == 0;
        for (SphereCollider* m : crowd.members) {
            const float z = m->transform().position().z;
            SelfMeetingCrowd::PlaceAt(*m, reshuffle ? 120.0f * crowd.Next() : z + 0.3f * (crowd.Next() - 0.5f));
        }
        Step();
        EXPECT_GT(crowd.ExpectTouchingExactly(world), 20u);
    }
}

// A long crowd that meets itself while some of its members jump far along it each step: a few, one
// onto another's very place, many more than usual, and all of them at once. Every overlap is found
// at every step, and no other.
TEST_F(PhysicsTest, ALongCrowdWhoseMembersJumpFarMeetsItselfWhereItIs) {
    constexpr size_t kCount = 1200;
    constexpr float kLength = 480.0f;
    SelfMeetingCrowd crowd(scene, kCount, 4242);
    Step();
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        for (SphereCollider* m : crowd.members)
            SelfMeetingCrowd::PlaceAt(*m, m->transform().position().z + 0.3f * (crowd.Next() - 0.5f));
        const size_t jumpers = step == 8 ? kCount / 4 : step % 2 == 0 && step != 4 ? 20 : 0;
        for (size_t k = 0; k < jumpers; ++k)
            SelfMeetingCrowd::PlaceAt(crowd.At(size_t(crowd.Next() * kCount)), kLength * crowd.Next());
        if (step == 4) // far along, onto other members' very places: their starts are equal
            for (size_t k = 0; k < 10; ++k) crowd.At(k * 97).transform().SetPosition(crowd.At(k * 97 + 600).transform().position());
        if (step == 6)
            for (SphereCollider* m : crowd.members) SelfMeetingCrowd::PlaceAt(*m, kLength * crowd.Next());
        Step();
        EXPECT_GT(crowd.ExpectTouchingExactly(world), 100u);
    }
}
