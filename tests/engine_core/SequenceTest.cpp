#include "engine/core/Scene.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
struct Owner : Behaviour {
    std::vector<std::string> log;
    int destroyedLocals = 0;

    struct Guard {
        int* counter;
        ~Guard() { ++*counter; }
    };

    Sequence Steps() {
        log.push_back("begin");
        co_await Wait(1.0f);
        log.push_back("after 1s");
        co_await NextFrame();
        log.push_back("next frame");
    }
    Sequence Forever() {
        Guard g{&destroyedLocals};
        for (;;) {
            co_await Wait(0.1f);
            log.push_back("tick");
        }
    }
    Sequence Inner() {
        co_await Wait(0.5f);
        log.push_back("inner");
    }
    Sequence Outer() {
        co_await Inner();
        log.push_back("outer");
    }
    Sequence Realtime() {
        co_await WaitRealtime(0.5f);
        log.push_back("realtime");
    }
    Sequence SelfStop() {
        log.push_back("deactivating");
        gameObject().SetActive(false);
        co_await NextFrame();
        log.push_back("never");
    }
};
} // namespace

TEST(Sequence, RunsToFirstAwaitThenResumesOnTime) {
    Scene scene;
    auto& o = scene.CreateObject("o").AddComponent<Owner>();
    o.StartSequence(o.Steps());
    EXPECT_EQ(o.log, (std::vector<std::string>{"begin"}));
    scene.RunFor(0.9f, 0.1f);
    EXPECT_EQ(o.log.size(), 1u);
    scene.RunFor(0.1f, 0.1f);
    EXPECT_EQ(o.log.back(), "after 1s");
    scene.Frame(0.1f);
    EXPECT_EQ(o.log.back(), "next frame");
}

// NextFrame resumes in the next frame's pass, never in the pass of the frame that awaited it (also when
// the sequence was started by an Update, before that pass), once per frame, and while time stands still.
TEST(Sequence, NextFrameResumesInTheFollowingFrameOnly) {
    struct Counter : Behaviour {
        uint64_t startedIn = 0;
        std::vector<uint64_t> resumedIn;
        Sequence ThreeFrames() {
            for (int i = 0; i < 3; ++i) {
                co_await NextFrame();
                resumedIn.push_back(gameObject().scene().time().frameCount);
            }
        }
        void Update() override {
            if (startedIn) return;
            startedIn = gameObject().scene().time().frameCount;
            StartSequence(ThreeFrames());
        }
    };
    Scene scene;
    auto& c = scene.CreateObject("c").AddComponent<Counter>();
    scene.time().timeScale = 0;
    scene.Frame(0.1f);
    ASSERT_EQ(c.startedIn, 1u);
    EXPECT_TRUE(c.resumedIn.empty());
    scene.RunFor(0.5f, 0.1f);
    EXPECT_EQ(c.resumedIn, (std::vector<uint64_t>{2, 3, 4}));
}

TEST(Sequence, ScaledWaitsFreezeRealtimeRuns) {
    Scene scene;
    auto& o = scene.CreateObject("o").AddComponent<Owner>();
    o.StartSequence(o.Inner());
    o.StartSequence(o.Realtime());
    scene.time().timeScale = 0;
    scene.RunFor(1.0f, 0.1f);
    EXPECT_EQ(o.log, (std::vector<std::string>{"realtime"}));
    scene.time().timeScale = 1;
    scene.RunFor(0.5f, 0.1f);
    EXPECT_EQ(o.log, (std::vector<std::string>{"realtime", "inner"}));
}

TEST(Sequence, NestedSequenceRunsInsideItsCaller) {
    Scene scene;
    auto& o = scene.CreateObject("o").AddComponent<Owner>();
    o.StartSequence(o.Outer());
    scene.RunFor(0.6f, 0.1f);
    EXPECT_EQ(o.log, (std::vector<std::string>{"inner", "outer"}));
}

TEST(Sequence, StoppedByDeactivationDestroyAndStop) {
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    auto& o = obj.AddComponent<Owner>();
    o.StartSequence(o.Forever());
    SequenceId second = o.StartSequence(o.Forever());
    scene.RunFor(0.35f, 0.05f);
    EXPECT_EQ(o.log.size(), 6u); // both tick three times
    o.StopSequence(second);
    EXPECT_EQ(o.destroyedLocals, 1) << "a stopped sequence frees its frame";
    obj.SetActive(false);
    EXPECT_EQ(o.destroyedLocals, 2);
    o.log.clear();
    obj.SetActive(true);
    scene.RunFor(0.5f, 0.05f);
    EXPECT_TRUE(o.log.empty()) << "reactivation does not restart sequences";
    EXPECT_EQ(o.StartSequence(o.Forever()) != 0, true);
    scene.Destroy(&obj);
    scene.Frame(0.01f);
    // The owner is gone; nothing may resume into it.
    scene.RunFor(0.5f, 0.05f);
}

TEST(Sequence, SequenceThatDeactivatesItsOwnObjectStops) {
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    auto& o = obj.AddComponent<Owner>();
    o.StartSequence(o.SelfStop());
    scene.RunFor(0.2f, 0.05f);
    EXPECT_EQ(o.log, (std::vector<std::string>{"deactivating"}));
    EXPECT_EQ(o.StartSequence(o.Steps()), 0u) << "inactive objects refuse new sequences";
}

TEST(Sequence, WaitUntilChecksEachFrame) {
    Scene scene;
    auto& o = scene.CreateObject("o").AddComponent<Owner>();
    bool flag = false;
    auto seq = [&]() -> Sequence {
        co_await WaitUntil([&] { return flag; });
        o.log.push_back("flag");
    };
    o.StartSequence(seq());
    scene.RunFor(0.5f);
    EXPECT_TRUE(o.log.empty());
    flag = true;
    scene.Frame(0.016f);
    EXPECT_EQ(o.log, (std::vector<std::string>{"flag"}));
}

// Deactivation stops a long sequence also when a later one of the same owner already ended, among
// the running sequences of many other owners.
TEST(Sequence, DeactivationStopsTheOlderSequenceWhenTheLastOneEnded) {
    Scene scene;
    std::vector<Owner*> others;
    for (int i = 0; i < 20; ++i) {
        auto& other = scene.CreateObject("other").AddComponent<Owner>();
        other.StartSequence(other.Forever());
        others.push_back(&other);
    }
    GameObject& obj = scene.CreateObject("o");
    auto& o = obj.AddComponent<Owner>();
    o.StartSequence(o.Forever());
    o.StartSequence(o.Inner()); // ends after half a second
    scene.RunFor(0.6f, 0.05f);
    ASSERT_NE(std::find(o.log.begin(), o.log.end(), "inner"), o.log.end());
    obj.SetActive(false);
    EXPECT_EQ(o.destroyedLocals, 1) << "the older sequence stopped with its object";
    for (Owner* other : others) EXPECT_EQ(other->destroyedLocals, 0);
    others[3]->gameObject().SetActive(false);
    EXPECT_EQ(others[3]->destroyedLocals, 1);
    EXPECT_EQ(others[4]->destroyedLocals, 0);
}

// The frame walks the sequences only once one of them may be due: each way a new, earlier due time
// can appear (started from outside, from inside another one's resumption, in a nested sequence, on the
// other clock, after the earliest one was stopped) must still be resumed in the first frame it is due.
TEST(Sequence, EveryWaitIsResumedInTheFirstFrameItIsDueAmongOthers) {
    struct Timer : Behaviour {
        std::vector<std::pair<std::string, uint64_t>> resumed; ///< name, frame
        uint64_t Frame() const { return gameObject().scene().time().frameCount; }
        Sequence After(std::string name, float seconds, bool realtime) {
            if (realtime)
                co_await WaitRealtime(seconds);
            else
                co_await Wait(seconds);
            resumed.emplace_back(std::move(name), Frame());
        }
        Sequence Nested(std::string name, float seconds) { co_await After(std::move(name), seconds, false); }
        Sequence ThenStarts(std::string name, float seconds, float then) {
            co_await Wait(seconds);
            resumed.emplace_back(name, Frame());
            StartSequence(After(name + " then", then, false));
        }
    };
    Scene scene;
    auto& t = scene.CreateObject("t").AddComponent<Timer>();
    scene.time().timeScale = 0.5f;
    // Frames of 0.1 s real, 0.05 s scaled; the times fall between frames, so "due" is not a tie.
    t.StartSequence(t.After("long", 2.02f, false));                // scaled 2.02: frame 41
    const SequenceId early = t.StartSequence(t.After("stopped", 0.12f, false));
    t.StartSequence(t.ThenStarts("chain", 0.27f, 0.02f));          // scaled 0.27: frame 6, then 0.32: frame 7
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    t.StopSequence(early);
    t.StartSequence(t.After("real", 0.33f, true));                 // real 0.2 + 0.33: frame 6
    t.StartSequence(t.Nested("nested", 0.17f));                    // scaled 0.1 + 0.17: frame 6
    for (int i = 0; i < 50; ++i) scene.Frame(0.1f);
    const std::vector<std::pair<std::string, uint64_t>> expected{
        {"chain", 6}, {"real", 6}, {"nested", 6}, {"chain then", 7}, {"long", 41}};
    EXPECT_EQ(t.resumed, expected);
}

// Once stopped, a sequence's wait is never looked at again (its predicate may hold what is gone),
// also while the others keep the scan for due ones running.
TEST(Sequence, AStoppedSequenceIsNeverAskedWhetherItMayGoOn) {
    Scene scene;
    auto& o = scene.CreateObject("o").AddComponent<Owner>();
    int asked = 0;
    auto seq = [&]() -> Sequence { co_await WaitUntil([&] { return ++asked < 0; }); };
    o.StartSequence(o.Forever());
    const SequenceId waiting = o.StartSequence(seq());
    scene.RunFor(0.1f);
    ASSERT_GT(asked, 0);
    const int before = asked;
    o.StopSequence(waiting);
    scene.RunFor(0.5f);
    EXPECT_EQ(asked, before);
    EXPECT_FALSE(o.log.empty()) << "the other one goes on";
}
