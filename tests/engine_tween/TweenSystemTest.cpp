// The tween system's bookkeeping: the per-object index across recycled slots, the list kept in order
// while finished tweens leave it and callbacks add new ones, and node memory reused across waves.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kStep = 0.25f;

TEST(TweenSystem, KillByTargetFindsOnlyTheCurrentObjectOfARecycledSlot) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    const ObjectHandle old = a.handle();
    auto stale = Tween::LocalMoveX(a.transform(), 10.0f, 1.0f).SetDelay(5.0f);
    scene.Destroy(&a);
    scene.Frame(kStep); // frees a's slot; its tween ends silently
    GameObject& b = scene.CreateObject("b");
    ASSERT_EQ(b.handle().index, old.index) << "the fixture needs the freed slot to be reused";
    int done = 0;
    Tween::LocalMoveX(b.transform(), 10.0f, 1.0f).OnComplete([&] { ++done; });
    Tween::Scale(b.transform(), 2.0f, 1.0f);
    scene.Frame(kStep);

    auto& tweens = scene.GetSystem<TweenSystem>();
    EXPECT_EQ(tweens.Kill(old), 0);
    EXPECT_TRUE(Tween::IsTweening(b));
    EXPECT_EQ(tweens.Kill(b.handle(), true), 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b.transform().localPosition().x, 10.0f);
    EXPECT_EQ(tweens.Kill(b.handle()), 0);
    scene.RunFor(1.0f, kStep);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_FALSE(stale.IsActive());
}

// A target that goes while the tweens run is never touched again: one destroyed by an earlier tween's
// callback in the same step, and one freed without having been marked (a child made while its parent
// is destroyed; touching it afterwards is a use-after-free ASan reports).
TEST(TweenSystem, TargetsThatGoWhileTweensRunAreNeverTouchedAgain) {
    struct OnDestroyDo : Behaviour {
        std::function<void()> f;
        void OnDestroy() override { f(); }
    };
    Scene scene;
    int completed = 0;
    GameObject& doomed = scene.CreateObject("doomed");
    float xWhenDestroyed = -1;
    doomed.AddComponent<OnDestroyDo>().f = [&] { xWhenDestroyed = doomed.transform().localPosition().x; };
    Tween::LocalMoveX(scene.CreateObject("first").transform(), 1.0f, kStep).OnComplete([&] { scene.Destroy(&doomed); });
    Tween::LocalMoveX(doomed.transform(), 10.0f, 1.0f).OnComplete([&] { ++completed; });
    scene.Frame(kStep);
    EXPECT_EQ(xWhenDestroyed, 0.0f) << "moved after it was destroyed in the same step";

    GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<OnDestroyDo>().f = [&] {
        GameObject& late = scene.CreateObject("late", &parent);
        Tween::LocalMoveX(late.transform(), 5.0f, 1.0f).OnComplete([&] { ++completed; });
    };
    scene.Destroy(&parent);
    scene.Frame(kStep); // both are freed
    scene.CreateObject("newcomer");
    scene.RunFor(1.5f, kStep);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(scene.GetSystem<TweenSystem>().activeCount(), 0u);
}

TEST(TweenSystem, TweensKeepTheirOrderWhileFinishedOnesLeaveAndCallbacksAddMore) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    GameObject& other = scene.CreateObject("other");
    std::vector<std::string> order;
    Tween::LocalMoveX(other.transform(), 1.0f, 0.25f).OnComplete([&] { order.push_back("other"); });
    Tween::LocalMoveX(o.transform(), 1.0f, 0.25f).OnComplete([&] {
        order.push_back("first");
        // Added while the list is being advanced and compacted: starts next frame, sorts last.
        Tween::LocalMoveZ(o.transform(), 1.0f, 1.0f).OnComplete([&] { order.push_back("added"); });
    });
    auto killed = Tween::Scale(o.transform(), 2.0f, 1.0f).OnComplete([&] { order.push_back("killed"); });
    Tween::LocalMoveY(o.transform(), 1.0f, 1.0f).OnComplete([&] { order.push_back("second"); });
    Tween::Scale(other.transform(), 2.0f, 1.0f).OnComplete([&] { order.push_back("third"); });
    scene.Frame(kStep); // the short ones end
    EXPECT_EQ(o.transform().localPosition().z, 0.0f) << "a tween made in a callback starts in the next frame";
    killed.Kill();
    scene.Frame(kStep);
    EXPECT_EQ(o.transform().localPosition().z, 0.25f);

    EXPECT_EQ(Tween::KillAll(true), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"other", "first", "second", "third", "added"}));
    EXPECT_EQ(scene.GetSystem<TweenSystem>().activeCount(), 0u);
}

// Thousands of tweens are walked with each node fetched ahead of its step: targets destroyed just
// ahead, and callbacks that add enough tweens to move the list, change nothing of what the rest do.
TEST(TweenSystem, ALongListFollowsTargetsGoneAheadAndGrowthUnderTheWalk) {
    constexpr int kCount = 2000;
    Scene scene;
    std::vector<GameObject*> objs;
    int ended = 0, added = 0;
    for (int i = 0; i < kCount; ++i) {
        objs.push_back(&scene.CreateObject("o"));
        Tween::LocalMoveX(objs.back()->transform(), 1.0f, i % 2 ? 0.25f : 0.5f).OnComplete([&] { ++ended; });
    }
    Tween::LocalMoveY(objs[10]->transform(), 1.0f, 0.25f).OnComplete([&] {
        for (int k = 11; k < 40; k += 3) scene.Destroy(objs[k]);
        for (int i = 0; i < 4000; ++i) Tween::LocalMoveZ(objs[0]->transform(), 1.0f, 0.25f).OnComplete([&] { ++added; });
    });
    scene.Frame(kStep);
    EXPECT_EQ(ended, kCount / 2) << "the short ones end in the first frame";
    scene.Frame(kStep);
    scene.Frame(kStep);
    EXPECT_EQ(ended, kCount - 5) << "the long ones of the five destroyed targets end silently";
    EXPECT_EQ(added, 4000);
    for (int i = 0; i < kCount; ++i) {
        const bool destroyed = i >= 11 && i < 40 && (i - 11) % 3 == 0;
        if (!destroyed) {
            EXPECT_EQ(objs[i]->transform().localPosition().x, 1.0f) << i;
        }
    }
    EXPECT_EQ(scene.GetSystem<TweenSystem>().activeCount(), 0u);
}

TEST(TweenSystem, WavesOfTweensOfEveryNodeSizeReuseEndedOnesMemoryWithoutDisturbingLiveOnes) {
    // Every wave mixes the node kinds (vec3, float, quaternion, sequence); half of each wave ends at
    // once and hands its memory to the next wave while the other half still runs.
    Scene scene;
    constexpr int kWaves = 3, kPerWave = 24;
    struct Case {
        GameObject* o;
        int kind;
        glm::vec3 to;
        int completions = 0;
    };
    std::vector<Case> cases;
    cases.reserve(kWaves * kPerWave);
    for (int w = 0; w < kWaves; ++w) {
        for (int i = 0; i < kPerWave; ++i) {
            Case& c = cases.emplace_back(Case{&scene.CreateObject("o"), i % 4, {float(i), float(w), float(i + w)}});
            Transform& t = c.o->transform();
            const float seconds = i % 2 == 0 ? kStep : 2.0f + float(w);
            auto done = [&c] { ++c.completions; };
            switch (c.kind) {
            case 0: Tween::LocalMove(t, c.to, seconds).OnComplete(done); break;
            case 1: Tween::LocalMoveX(t, c.to.x, seconds).OnComplete(done); break;
            case 2: Tween::LocalRotate(t, {0.0f, 10.0f * float(i + 1), 0.0f}, seconds).OnComplete(done); break;
            default: TweenSequence::Create(scene).Append(Tween::LocalMoveY(t, c.to.y, seconds)).OnComplete(done); break;
            }
        }
        scene.Frame(kStep);
        scene.Frame(kStep);
    }
    for (int f = 0; f < 24; ++f) scene.Frame(kStep);

    for (size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        const Transform& t = c.o->transform();
        SCOPED_TRACE("tween " + std::to_string(n) + " of kind " + std::to_string(c.kind));
        EXPECT_EQ(c.completions, 1);
        switch (c.kind) {
        case 0: EXPECT_EQ(t.localPosition(), c.to); break;
        case 1: EXPECT_EQ(t.localPosition(), glm::vec3(c.to.x, 0.0f, 0.0f)); break;
        case 2: {
            const glm::quat want = Transform::FromEuler({0.0f, 10.0f * float(n % kPerWave + 1), 0.0f});
            EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), want)), 1.0f, 1e-5f);
            break;
        }
        default: EXPECT_EQ(t.localPosition(), glm::vec3(0.0f, c.to.y, 0.0f)); break;
        }
    }
    EXPECT_EQ(scene.GetSystem<TweenSystem>().activeCount(), 0u);
}

} // namespace
