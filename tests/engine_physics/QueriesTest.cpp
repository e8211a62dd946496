// Raycast nearest hit over every shape and layer masks; sphere overlap for blasts.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

using namespace engine;

// No step runs in this test, so layers, rotation and scale that are set after a collider was added
// must already count when the rays are cast.
TEST_F(PhysicsTest, RaycastReturnsTheNearestEntryOnTheMaskedLayers) {
    const int plane = Layers::NameToLayer("Plane"), ufo = Layers::NameToLayer("UFO");
    GameObject& ground = Make("ground", {0, 0, 0});
    Add<PlaneCollider>(ground, false);
    ground.SetLayer(plane);
    GameObject& saucer = Make("saucer", {0, 1, 5});
    Add<SphereCollider>(saucer, true, 0.5f); // a trigger is still hit
    saucer.SetLayer(ufo);
    GameObject& crate = Make("crate", {0, 1, 10});
    Add<BoxCollider>(crate, false, glm::vec3(1.0f));
    crate.transform().SetEulerAngles({0, 45, 0}); // a corner faces the ray
    GameObject& pill = Make("pill", {0, 1, 15});
    Add<CapsuleCollider>(pill, false, 0.5f, 3.0f, 2); // along z: ends at 13.5 and 16.5
    GameObject& scaled = Make("scaled", {20, 1, 0});
    Add<SphereCollider>(scaled, false, 0.5f);
    // The largest scale factor sets the radius, 0.5 * 4 = 2, even for a ray along the unscaled z
    // axis: from z = -5 it hits at z = -2, a distance of 3.
    scaled.transform().SetLocalScale({1, 4, 1}); // radius 2

    struct Case {
        const char* name;
        glm::vec3 origin, dir;
        // Measured in world units, not in multiples of dir: the saucer's near side is at z = 4.5,
        // so it is 9.5 from z = -5 even with dir {0, 0, 2}, and a limit of 9 misses it.
        float maxDistance;
        uint32_t mask;
        const char* hit; ///< nullptr: no hit
        float distance;
        glm::vec3 normal;
    };
    // The turned unit box reaches half its diagonal towards the ray, so its corner is at z = 10 -
    // 0.7071 = 9.2929. At x = 0.1 the 45 degree face lies 0.1 further back, which makes the
    // distance from z = -5 corner + 5 + 0.1.
    const float corner = 10 - std::sqrt(0.5f);
    // Surfaces count only when entered from outside, so the rows that start inside the saucer or
    // below the ground expect no hit.
    const Case cases[] = {
        {"nearest along z", {0, 1, -5}, {0, 0, 2}, Physics::Infinity, Layers::All, "saucer", 9.5f, {0, 0, -1}},
        {"mask skips the saucer", {0.1f, 1, -5}, {0, 0, 1}, Physics::Infinity, ~Physics::LayerBit(ufo), "crate",
         corner + 5.1f, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}}, // just right of the corner
        {"too short", {0, 1, -5}, {0, 0, 1}, 9.0f, Layers::All, nullptr, 0, {}},
        {"starts inside the saucer", {0, 1, 5}, {0, 0, 1}, Physics::Infinity, Physics::LayerBit(ufo), nullptr, 0, {}},
        {"capsule cap", {0, 1, 12}, {0, 0, 1}, Physics::Infinity, Layers::All, "pill", 1.5f, {0, 0, -1}},
        {"capsule side", {0, 5, 15.5f}, {0, -1, 0}, Physics::Infinity, ~Physics::LayerBit(plane), "pill", 3.5f, {0, 1, 0}},
        {"ground only", {2, 10, 5}, {0, -1, 0}, Physics::Infinity, Physics::LayerBit(plane), "ground", 10, {0, 1, 0}},
        {"ground from below", {2, -1, 5}, {0, 1, 0}, Physics::Infinity, Physics::LayerBit(plane), nullptr, 0, {}},
        {"scaled sphere", {20, 1, -5}, {0, 0, 1}, Physics::Infinity, Layers::All, "scaled", 3, {0, 0, -1}},
        {"zero direction", {0, 1, -5}, {0, 0, 0}, Physics::Infinity, Layers::All, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool got = Physics::Raycast(Ray{c.origin, c.dir}, c.maxDistance, c.mask, hit);
        ASSERT_EQ(got, c.hit != nullptr);
        // Rows without a hit must stop here: their distance and normal are placeholders, and
        // normalizing the zero direction below would give NaN.
        if (!got) continue;
        EXPECT_EQ(hit.object->name(), c.hit);
        EXPECT_EQ(hit.collider, hit.object->GetComponent<Collider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        glm::vec3 expectedPoint = c.origin + glm::normalize(c.dir) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4f);
    }
    // Deactivated colliders are out of every query at once, without waiting for a step.
    saucer.SetActive(false);
    RaycastHit hit;
    // With the saucer gone, the crate's corner is the next surface along this line, ahead of the
    // pill at z = 13.5.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 1, -5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.object, &crate);
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatABlastTouches) {
    const int enemy = Layers::NameToLayer("Enemy");
    std::vector<GameObject*> enemies;
    for (float x : {0.0f, 1.4f, 2.6f, 4.0f}) {
        GameObject& e = Make("e" + std::to_string(int(x * 10)), {x, 0, 0});
        Add<BoxCollider>(e, false, glm::vec3(1.0f));
        e.SetLayer(enemy);
    }
    // Spans x = 0.5 to 1.5, well within the radius, but is not put on the enemy layer, so only the
    // mask keeps it out.
    GameObject& wall = Make("wall", {1, 0, 0});
    Add<BoxCollider>(wall, false, glm::vec3(1.0f));
    std::vector<Collider*> found;
    // Radius 2 around the origin reaches boxes whose near face is within 2: x = 0, 1.4, 2.6 (face 2.1 no).
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, Physics::LayerBit(enemy), found), 2u);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name());
    // Comparing whole lists checks the order too: results come in the order the boxes were
    // created. The near face of e14 is at 0.9.
    EXPECT_EQ(names, (std::vector<std::string>{"e0", "e14"}));
}

TEST_F(PhysicsTest, ColliderAtANonFinitePlaceIsSkippedWithOneWarning) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local warnings list, so the previous one has to be put
    // back before this test returns.
    auto previous = engine::Log::SetSink([&](engine::LogLevel l, const std::string& text) {
        if (l == engine::LogLevel::Warning) warnings.push_back(text);
    });
    GameObject& zone = Make("zone", {0, 0, 0});
    Add<SphereCollider>(zone, true, 1.0f);
    zone.AddComponent<Recorder>(log);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with every number, so it can upset sorting and bounds tests; the valid
    // collider added after these must still be found.
    for (int i = 0; i < 40; ++i) Add<SphereCollider>(Make("lost", {nan, 0, float(i)}), false, 0.5f);
    Add<SphereCollider>(Make("near", {0.5f, 0, 0}), false, 0.5f);
    GameObject& flung = Make("flung", {0, 0, 0.5f});
    Add<SphereCollider>(flung, false, 0.2f);
    // The body starts inside the zone, 0.5 from its centre with radii 1 and 0.2, so it enters
    // once; no exit is expected after the infinite force.
    flung.AddComponent<Rigidbody>().AddForce({std::numeric_limits<float>::infinity(), 0, 0});
    // Several steps show that warnings don't repeat: one per step for each lost collider would
    // already make 120.
    Step(3);
    engine::Log::SetSink(previous);
    EXPECT_EQ(log, (std::vector<std::string>{"enter near", "enter flung"}));
    EXPECT_EQ(warnings.size(), 41u); // each lost collider once, the flung body once
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{{nan, 0, 0}, {1, 0, 0}}, hit));
}
