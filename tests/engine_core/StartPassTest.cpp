// Start runs once, before the first step, in creation order, for behaviours that wait inactive for a
// long time as well as for those created by another's Start.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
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

// A paused Update is skipped while the behaviour stays enabled, and resumes in creation order, also
// after the list was squeezed by many removals around it.
TEST(StartPass, PausedUpdatesAreSkippedAndResumeInCreationOrder) {
    Scene scene;
    std::vector<std::string> log;
    std::vector<Starter*> b;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = scene.CreateObject(std::string(1, char('a' + i)));
        b.push_back(&o.AddComponent<Starter>());
        b.back()->log = &log;
    }
    scene.Frame(0.01f);
    log.clear();
    b[1]->SetUpdatePaused(true);
    b[4]->SetUpdatePaused(true);
    scene.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update c", "update d", "update f", "update g", "update h",
                                             "update i", "update j", "update k", "update l"}));
    EXPECT_TRUE(b[1]->enabled());
    log.clear();
    // Enough removals to squeeze the list: the pause must stay with its behaviour.
    for (int i : {0, 2, 3, 5, 6, 7}) scene.Destroy(&b[i]->gameObject());
    scene.Frame(0.01f);
    scene.Frame(0.01f); // the first one freed them and squeezed the list
    EXPECT_EQ(log, (std::vector<std::string>{"update i", "update j", "update k", "update l", "update i", "update j",
                                             "update k", "update l"}));
    log.clear();
    b[4]->SetUpdatePaused(false);
    b[1]->SetUpdatePaused(false);
    b[10]->SetUpdatePaused(true);
    scene.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"update b", "update e", "update i", "update j", "update l"}));
}

// What one behaviour's Update changes about the others counts in the same frame's walks: those it
// disables, deactivates, destroys or pauses are passed from then on, those it enables, activates or
// resumes are called, in creation order; one it creates waits for its Start in the next frame.
TEST(StartPass, ChangesMadeDuringUpdateCountInTheSameFrame) {
    struct Walker : Behaviour {
        std::vector<std::string>* log = nullptr;
        std::function<void()> onUpdate;
        void Start() override { log->push_back("start " + gameObject().name()); }
        void FixedUpdate() override { log->push_back("fixed " + gameObject().name()); }
        void Update() override {
            log->push_back("update " + gameObject().name());
            if (auto f = std::exchange(onUpdate, nullptr)) f();
        }
        void LateUpdate() override { log->push_back("late " + gameObject().name()); }
    };
    Scene scene;
    std::vector<std::string> log;
    std::vector<Walker*> w; // a .. p: more entries than the walk reads at a time
    for (int i = 0; i < 16; ++i) {
        w.push_back(&scene.CreateObject(std::string(1, char('a' + i))).AddComponent<Walker>());
        w.back()->log = &log;
    }
    auto at = [&](char c) { return w[c - 'a']; };
    scene.Frame(0.02f);
    at('g')->SetEnabled(false);
    at('h')->SetUpdatePaused(true);
    at('i')->gameObject().SetActive(false);
    at('n')->SetEnabled(false);
    scene.Frame(0.02f);
    log.clear();
    at('a')->onUpdate = [&] {
        at('c')->SetEnabled(false);
        at('d')->gameObject().SetActive(false);
        scene.Destroy(&at('e')->gameObject());
        at('f')->SetUpdatePaused(true);
        at('g')->SetEnabled(true);
        at('h')->SetUpdatePaused(false);
        at('i')->gameObject().SetActive(true);
        at('j')->SetEnabled(false);
        at('n')->SetEnabled(true);
        scene.CreateObject("z").AddComponent<Walker>().log = &log;
    };
    auto each = [](const std::string& step, const std::string& names) {
        std::vector<std::string> out;
        for (char c : names) out.push_back(step + " " + c);
        return out;
    };
    auto concat = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    scene.Frame(0.02f);
    EXPECT_EQ(log, concat({each("fixed", "abcdefhjklmop"), each("update", "abghiklmnop"),
                           each("late", "abfghiklmnop")}));
    log.clear();
    scene.Frame(0.02f);
    EXPECT_EQ(log, concat({{"start z"}, each("fixed", "abfghiklmnopz"), each("update", "abghiklmnopz"),
                           each("late", "abfghiklmnopz")}));
}

// A walk long enough to fetch entries ahead of their call: what an Update does to the entries just
// ahead of it (destroys, disables, pauses, deactivates), and a list that grows (and moves) under the
// walk, change the calls exactly as they do in a short walk.
TEST(StartPass, LongWalkFollowsChangesToTheEntriesJustAhead) {
    struct Counted : Behaviour {
        std::vector<int>* log = nullptr;
        int index = 0;
        std::function<void()> onUpdate;
        void Update() override {
            log->push_back(index);
            if (auto f = std::exchange(onUpdate, nullptr)) f();
        }
    };
    constexpr int kCount = 3000;
    Scene scene;
    std::vector<int> log;
    std::vector<Counted*> w;
    for (int i = 0; i < kCount; ++i) {
        w.push_back(&scene.CreateObject("w").AddComponent<Counted>());
        w.back()->log = &log;
        w.back()->index = i;
    }
    scene.Frame(0.02f);
    ASSERT_EQ(log.size(), static_cast<size_t>(kCount));
    log.clear();
    std::vector<bool> called(kCount, true);
    for (int k = 100; k < kCount - 40; k += 250) {
        w[k]->onUpdate = [&, k] {
            scene.Destroy(&w[k + 1]->gameObject());
            w[k + 3]->SetEnabled(false);
            w[k + 5]->SetUpdatePaused(true);
            w[k + 7]->gameObject().SetActive(false);
            scene.Destroy(&w[k + 9]->gameObject());
            scene.Destroy(&w[k + 16]->gameObject());
        };
        for (int d : {1, 3, 5, 7, 9, 16}) called[k + d] = false;
    }
    // Enough new behaviours to move the list's storage more than once while it is walked.
    w[1000]->onUpdate = [&] {
        for (int i = 0; i < 5000; ++i) scene.CreateObject("late").AddComponent<Counted>().log = &log;
    };
    scene.Frame(0.02f);
    std::vector<int> expected;
    for (int i = 0; i < kCount; ++i)
        if (called[i]) expected.push_back(i);
    EXPECT_EQ(log, expected);
}
