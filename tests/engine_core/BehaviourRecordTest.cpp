// What the scene keeps of each behaviour outside it (its list places, sequence counts and slab)
// stays its own while behaviours come and go around it and take over the records of those gone.
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
struct Counter : Behaviour {
    int awakes = 0, starts = 0, updates = 0, ticks = 0;
    std::vector<Counter*>* spawned = nullptr; ///< when set, the first Update adds this many more
    int spawnCount = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override {
        ++updates;
        if (!spawned) return;
        // Many at once: the scene's records grow while its lists are being walked.
        for (int i = 0; i < spawnCount; ++i)
            spawned->push_back(&scene().CreateObject("spawned").AddComponent<Counter>());
        spawned = nullptr;
    }
    Sequence Tick() {
        for (;;) {
            co_await Wait(0.05f);
            ++ticks;
        }
    }
};

Counter& Make(Scene& scene, const std::string& name) { return scene.CreateObject(name).AddComponent<Counter>(); }
} // namespace

// The odd ones of eight go with their sequences, pauses and switches; four new ones take their records
// and must start from nothing: one Awake and one Start, no pause, no sequences, their own list places.
TEST(BehaviourRecord, NewBehavioursTakeOverTheRecordsOfDestroyedOnesWithNoneOfTheirState) {
    Scene scene;
    std::vector<Counter*> old;
    for (int i = 0; i < 8; ++i) old.push_back(&Make(scene, "old" + std::to_string(i)));
    for (Counter* c : old) c->StartSequence(c->Tick());
    scene.Frame(0.1f);
    old[3]->SetUpdatePaused(true);
    old[5]->SetEnabled(false);
    for (int i : {1, 3, 5, 7}) scene.Destroy(&old[i]->gameObject());
    old[2]->SetUpdatePaused(true);
    scene.Frame(0.1f); // the odd ones are freed at its end
    std::vector<Counter*> fresh;
    for (int i = 0; i < 4; ++i) fresh.push_back(&Make(scene, "fresh" + std::to_string(i)));
    scene.Frame(0.1f);
    for (Counter* c : fresh) {
        EXPECT_EQ(c->awakes, 1) << c->gameObject().name();
        EXPECT_EQ(c->starts, 1) << c->gameObject().name();
        EXPECT_EQ(c->updates, 1) << c->gameObject().name();
    }
    EXPECT_EQ(old[0]->updates, 3);
    EXPECT_EQ(old[2]->updates, 1) << "paused before the second frame";

    // Switching the new ones must reach them alone.
    fresh[1]->SetUpdatePaused(true);
    fresh[2]->gameObject().SetActive(false); // it has no sequence: nobody else's stops
    fresh[3]->SetEnabled(false);
    old[2]->SetUpdatePaused(false);
    const int ticks0 = old[0]->ticks, ticks6 = old[6]->ticks;
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_EQ(fresh[0]->updates, 3);
    EXPECT_EQ(fresh[1]->updates, 1);
    EXPECT_EQ(fresh[2]->updates, 1);
    EXPECT_EQ(fresh[3]->updates, 1);
    for (Counter* c : {old[0], old[2], old[4], old[6]}) EXPECT_EQ(c->starts, 1) << c->gameObject().name();
    EXPECT_EQ(old[0]->updates, 5);
    EXPECT_EQ(old[2]->updates, 3);
    EXPECT_EQ(old[4]->updates, 5);
    EXPECT_GT(old[0]->ticks, ticks0);
    EXPECT_GT(old[6]->ticks, ticks6);

    // A new one's sequence is its own: deactivating it stops that one and no survivor's.
    fresh[0]->StartSequence(fresh[0]->Tick());
    scene.Frame(0.1f);
    const int freshTicks = fresh[0]->ticks;
    EXPECT_GT(freshTicks, 0);
    fresh[0]->gameObject().SetActive(false);
    const int ticks4 = old[4]->ticks;
    scene.Frame(0.1f);
    EXPECT_EQ(fresh[0]->ticks, freshTicks);
    EXPECT_GT(old[4]->ticks, ticks4);
    old[4]->gameObject().SetActive(false); // the survivor's own sequence still stops with it
    const int stopped4 = old[4]->ticks;
    scene.Frame(0.1f);
    EXPECT_EQ(old[4]->ticks, stopped4);
}

// Components made from an Update while the lists are walked, many at once and into the records of
// those destroyed the frame before, wait for the next frame and then run like any other.
TEST(BehaviourRecord, ComponentsMadeDuringTheWalkRunFromTheNextFrame) {
    Scene scene;
    std::vector<Counter*> first;
    for (int i = 0; i < 6; ++i) first.push_back(&Make(scene, "first" + std::to_string(i)));
    scene.Frame(0.02f);
    scene.Destroy(&first[1]->gameObject());
    scene.Destroy(&first[4]->gameObject());
    scene.Frame(0.02f); // their records are free
    std::vector<Counter*> spawned;
    first[2]->spawned = &spawned;
    first[2]->spawnCount = 300;
    scene.Destroy(&first[3]->gameObject()); // after the spawner in the walk, gone before its turn
    scene.Frame(0.02f);
    ASSERT_EQ(spawned.size(), 300u);
    EXPECT_EQ(first[0]->updates, 3);
    EXPECT_EQ(first[5]->updates, 3);
    for (Counter* c : spawned) {
        ASSERT_EQ(c->awakes, 1);
        ASSERT_EQ(c->updates, 0) << "made during the walk: waits for the next frame";
    }
    spawned[7]->SetUpdatePaused(true);
    spawned[150]->gameObject().SetActive(false);
    scene.Destroy(&spawned[299]->gameObject());
    scene.Frame(0.02f);
    for (size_t i = 0; i < spawned.size() - 1; ++i) {
        const int want = i == 7 || i == 150 ? 0 : 1;
        ASSERT_EQ(spawned[i]->starts, i == 150 ? 0 : 1) << i;
        ASSERT_EQ(spawned[i]->updates, want) << i;
    }
    EXPECT_EQ(first[0]->updates, 4);
    EXPECT_EQ(first[2]->updates, 4);
    EXPECT_EQ(first[5]->updates, 4);
}
