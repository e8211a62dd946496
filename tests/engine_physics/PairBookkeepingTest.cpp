// A collider that leaves ends only its own pairs; the others stay as they were, without new events.
#include "PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using Log = std::vector<std::string>;

TEST_F(PhysicsTest, LeavingEndsOnlyThatCollidersPairsAndComingBackEntersAgain) {
    // a overlaps b and c; b also overlaps d. The ids put a's pairs at both ends of the pair list.
    GameObject& d = Make("d", {-1.5f, 0, 0});
    GameObject& b = Make("b", {-0.8f, 0, 0});
    GameObject& a = Make("a", {0, 0, 0});
    GameObject& c = Make("c", {0.8f, 0, 0});
    for (GameObject* o : {&a, &b, &c, &d}) {
        Add<SphereCollider>(*o, true, 0.5f);
        o->AddComponent<Recorder>(log, true);
    }
    Step();
    ASSERT_EQ(world.pairCount(), 3u);
    log.clear();
    auto& ca = *a.GetComponent<SphereCollider>();
    ca.SetEnabled(false);
    EXPECT_EQ(log, (Log{"a: exit b", "b: exit a", "a: exit c", "c: exit a"}));
    EXPECT_EQ(world.pairCount(), 1u);
    EXPECT_FALSE(world.IsTouching(ca, *b.GetComponent<SphereCollider>()));
    EXPECT_TRUE(world.IsTouching(*b.GetComponent<SphereCollider>(), *d.GetComponent<SphereCollider>()));
    log.clear();
    Step(2);
    EXPECT_EQ(log, Log{}) << "no second exit, and b-d goes on quietly";
    EXPECT_EQ(world.pairCount(), 1u);
    // Off and on again before a step: the pairs are new, so they enter again.
    ca.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"a: enter b", "b: enter a", "a: enter c", "c: enter a"}));
    EXPECT_EQ(world.pairCount(), 3u);
    // Destroyed while its slot is reused by a newcomer in the same frame: the newcomer starts clean.
    log.clear();
    scene.Destroy(&c);
    Step();
    GameObject& e = Make("e", {0.8f, 0, 0});
    Add<SphereCollider>(e, true, 0.5f);
    e.AddComponent<Recorder>(log, true);
    Step();
    EXPECT_EQ(log, (Log{"a: exit c", "a: enter e", "e: enter a"}));
    EXPECT_EQ(world.pairCount(), 3u);
}

TEST_F(PhysicsTest, BodyOfAColliderFollowsBodiesAndParents) {
    GameObject& holder = Make("holder", {0, 0, 0});
    GameObject& part = Make("part", {0, 0, 0}, &holder);
    auto& col = Add<SphereCollider>(part, false, 0.5f);
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    Rigidbody& first = holder.AddComponent<Rigidbody>();
    Rigidbody& second = holder.AddComponent<Rigidbody>();
    EXPECT_EQ(col.attachedRigidbody(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(col.attachedRigidbody(), &second) << "the other body on the object takes over";
    first.SetEnabled(true);
    EXPECT_EQ(col.attachedRigidbody(), &second);
    Rigidbody& own = part.AddComponent<Rigidbody>();
    EXPECT_EQ(col.attachedRigidbody(), &own) << "the nearest one wins";
    own.SetEnabled(false);
    part.transform().SetParent(nullptr);
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    part.transform().SetParent(&holder.transform());
    EXPECT_EQ(col.attachedRigidbody(), &second);
}

// A collider's pairs are remembered as they begin and end over many steps (by separation, by the
// partner leaving, and again): leaving then ends exactly the pairs it still has, in the pairs' order.
TEST_F(PhysicsTest, LeavingAfterPairsCameAndWentEndsTheOnesLeftInPairOrder) {
    GameObject& a = Make("a", {0, 0, 0});
    Add<SphereCollider>(a, true, 0.5f);
    GameObject& b = Make("b", {0.8f, 0, 0});
    GameObject& c = Make("c", {-0.8f, 0, 0});
    GameObject& d = Make("d", {0, 3, 0});
    GameObject& e = Make("e", {0, 0, 0.8f});
    for (GameObject* o : {&b, &c, &d, &e}) Add<SphereCollider>(*o, false, 0.5f); // static solids pair only with a
    for (GameObject* o : {&a, &b, &c, &d, &e}) o->AddComponent<Recorder>(log, true);
    Step();
    ASSERT_EQ(world.pairCount(), 3u);
    c.transform().SetPosition({-3, 0, 0});
    Step();
    d.transform().SetPosition({0, 0.8f, 0});
    Step();
    e.GetComponent<SphereCollider>()->SetEnabled(false);
    c.transform().SetPosition({-0.8f, 0, 0});
    Step();
    ASSERT_EQ(world.pairCount(), 3u);
    log.clear();
    a.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(log, (Log{"a: exit b", "b: exit a", "a: exit c", "c: exit a", "a: exit d", "d: exit a"}));
    EXPECT_EQ(world.pairCount(), 0u);
    log.clear();
    Step();
    EXPECT_EQ(log, Log{});
}
