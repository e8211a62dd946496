// Start runs once, before the first step, in creation order, for behaviours that wait inactive for a
// long time as well as for those created by another's Start.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
struct Starter : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::function<void()> onStart;
    void Start() override {
        log->push_back("start " + gameObject().name());
        if (onStart) onStart();
    }
    void Update() override { log->push_back("update " + gameObject().name()); }
};
} // namespace

TEST(StartPass, WaitingInactiveOnesStartInCreationOrderWhenActivated) {
    Scene scene;
    std::vector<std::string> log;
    std::vector<GameObject*> objs;
    for (const char* n : {"a", "b", "c", "d"}) {
        GameObject& o = scene.CreateObject(n);
        o.SetActive(false);
        o.AddComponent<Starter>().log = &log;
        objs.push_back(&o);
    }
    scene.Frame(0.01f);
    EXPECT_TRUE(log.empty());
    objs[3]->SetActive(true);
    objs[1]->SetActive(true);
    scene.Destroy(objs[2]); // never started, never will
    scene.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"start b", "start d", "update b", "update d"}));
    log.clear();
    objs[0]->SetActive(true);
    // Created by a Start: awake at once, started in the pass after (still before its first Update).
    objs[0]->GetComponent<Starter>()->onStart = [&] {
        GameObject& late = scene.CreateObject("late");
        late.AddComponent<Starter>().log = &log;
    };
    scene.Frame(0.03f); // one fixed step between the two start passes
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "start late", "update a", "update b", "update d",
                                             "update late"}));
    log.clear();
    objs[1]->SetActive(false);
    objs[1]->SetActive(true);
    scene.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b", "update d", "update late"})) << "Start once only";
}
