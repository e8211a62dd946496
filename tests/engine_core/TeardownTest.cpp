// A scene going away frees everything once, including what OnDestroy callbacks create on the way.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Spawner : Behaviour {
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (!destroyed) return;
        ++*destroyed;
        // Created while the scene is being freed: a root of its own, with a behaviour.
        GameObject& o = scene().CreateObject("late");
        o.AddComponent<Spawner>().destroyed = nullptr;
    }
};
struct Counter : Behaviour {
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
    void Update() override {}
};
} // namespace

TEST(SceneTeardown, ThousandsOfObjectsAndLateOnesAreFreedCleanly) {
    int destroyed = 0;
    {
        Scene scene;
        GameObject& anchor = scene.CreateObject("anchor");
        for (int i = 0; i < 3000; ++i) {
            GameObject& o = scene.CreateObject("o", &anchor);
            o.AddComponent<Counter>().destroyed = &destroyed;
            if (i % 500 == 0) scene.CreateObject("child", &o).AddComponent<Counter>().destroyed = &destroyed;
        }
        scene.CreateObject("spawner").AddComponent<Spawner>().destroyed = &destroyed;
        scene.Frame(0.02f);
        scene.Destroy(anchor.GetChild(7)); // a hole in the lists before the end
        scene.Frame(0.02f);
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 3000 + 6 + 1);
}
