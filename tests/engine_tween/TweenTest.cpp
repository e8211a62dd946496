// Single tweens on a real headless scene: eases, start values, loops, killing, destroyed targets, time scale.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs single tweens on headless scenes and compares the animated values with results worked out
// by hand. A test creates objects, starts tweens on them and advances the scene in fixed frames;
// the time of a check is the sum of the RunFor calls before it. Values partway through a tween are
// compared with a tolerance, while end values are mostly compared exactly, because a finished
// tween lands on its target. Handles kept from a tween's creation let a test ask whether it is
// still active, kill it, or change it while it runs.
constexpr float kStep = 0.25f; // exact in binary, so times add up without drift

float X(GameObject& o) { return o.transform().localPosition().x; }

struct EaseCase {
    Ease ease;
    float at;       // seconds into a 1 s tween
    float expected; // fraction of the way
};

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEase, ValueAtPointInTime) {
    const EaseCase c = GetParam();
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    int completed = 0;
    Tween::LocalMoveX(o.transform(), 10.0f, 1.0f).SetEase(c.ease).OnComplete([&] { ++completed; });
    scene.RunFor(c.at, kStep);
    EXPECT_NEAR(X(o), 10.0f * c.expected, 1e-3f);
    EXPECT_EQ(completed, 0);
    // Quarters are exact in binary, so both runs add up to exactly 1 s and the tween ends on this
    // run's last frame.
    scene.RunFor(1.0f - c.at, kStep);
    EXPECT_EQ(X(o), 10.0f) << "a finished tween lands exactly on its end value";
    EXPECT_EQ(completed, 1);
    scene.RunFor(1.0f, kStep);
    EXPECT_EQ(completed, 1);
}

// The numbers follow from the curve formulas: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375,
// InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutSine at 0.5 is the sine of 45 degrees.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenEase,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Linear, 0.75f, 0.75f},
                      EaseCase{Ease::InQuad, 0.25f, 0.0625f}, EaseCase{Ease::InQuad, 0.75f, 0.5625f},
                      EaseCase{Ease::OutQuad, 0.25f, 0.4375f}, EaseCase{Ease::OutQuad, 0.75f, 0.9375f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
                      EaseCase{Ease::OutBack, 0.75f, 1.0641365f}, // overshoots before settling
                      EaseCase{Ease::OutBounce, 0.25f, 0.47265625f}));

TEST(TweenEaseCurve, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the curves being numbered without gaps from 0, with OutBounce last. A
    // curve added after OutBounce would not be covered until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 2.0f), 1.0f) << "clamped " << e;
    }
}

TEST(Tween, StartValueIsReadWhenTheDelayEnds) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    Tween::LocalMoveX(o.transform(), 10.0f, 1.0f).SetDelay(0.5f);
    scene.RunFor(0.25f, kStep);
    EXPECT_EQ(X(o), 0.0f) << "nothing moves during the delay";
    o.transform().SetLocalPosition({4, 0, 0});
    // The start value is the 4 set during the delay, so halfway is 4 + (10 - 4) * 0.5 = 7. A start
    // value read at creation would give 5.
    scene.RunFor(0.75f, kStep); // 0.5 s into the tween
    EXPECT_NEAR(X(o), 7.0f, 1e-4f);
}

TEST(Tween, TransformTweensReachTheirTargets) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({5, 0, 0});
    GameObject& o = scene.CreateObject("o", &parent);
    o.transform().SetLocalEulerAngles({0, 350, 0});

    // Move takes a world position. With the parent at x = 5, the world target of 10 is a local x
    // of 5.
    Tween::Move(o.transform(), {10, 2, 0}, 1.0f);
    Tween::LocalRotate(o.transform(), {0, 10, 0}, 1.0f);
    Tween::Scale(o.transform(), 3.0f, 1.0f);
    scene.RunFor(0.5f, kStep);
    // The short way from 350 to 10 degrees passes 0, not 180.
    glm::vec3 e = o.transform().localEulerAngles();
    // Near 0 the angle may read as 359.999 or 0.001. Adding 180, wrapping at 360 and taking 180
    // off again turns 359.999 into -0.001, so both pass.
    EXPECT_NEAR(std::fmod(e.y + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
    EXPECT_NEAR(o.transform().localScale().x, 2.0f, 1e-4f);
    scene.RunFor(0.5f, kStep);
    EXPECT_NEAR(o.transform().localPosition().x, 5.0f, 1e-4f) << "world target under a moved parent";
    EXPECT_NEAR(o.transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(o.transform().localEulerAngles().y, 10.0f, 1e-2f);
}

TEST(Tween, LoopsRestartYoyoAndForever) {
    Scene scene;
    GameObject& restart = scene.CreateObject("restart");
    GameObject& yoyo = scene.CreateObject("yoyo");
    GameObject& forever = scene.CreateObject("forever");
    int done = 0, foreverDone = 0;
    // The loop count is the number of rounds in all, not of repeats, so these two tweens end at 2
    // s.
    Tween::LocalMoveX(restart.transform(), 10.0f, 1.0f).SetLoops(2).OnComplete([&] { ++done; });
    Tween::LocalMoveX(yoyo.transform(), 10.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    auto h = Tween::LocalMoveX(forever.transform(), 10.0f, 1.0f)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnComplete([&] { ++foreverDone; });

    // Both are 0.25 s into their second round: the restarted one is at 2.5 again, the yoyo one has
    // come back from 10 to 7.5.
    scene.RunFor(1.25f, kStep);
    EXPECT_NEAR(X(restart), 2.5f, 1e-4f);
    EXPECT_NEAR(X(yoyo), 7.5f, 1e-4f);
    scene.RunFor(0.75f, kStep);
    EXPECT_EQ(X(restart), 10.0f);
    EXPECT_EQ(X(yoyo), 0.0f) << "an even number of yoyo rounds ends where it began";
    EXPECT_EQ(done, 2);

    scene.RunFor(8.25f, kStep); // 10.25 s: round 11 (odd index 10 is forward)
    // Ten full rounds, an even number, leave the yoyo at its start and heading forward, and 0.25 s
    // more gives 2.5.
    EXPECT_NEAR(X(forever), 2.5f, 1e-4f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(foreverDone, 0);
}

// A running single-round move steps the short way and tells its end from its own line: rounds and
// a delay set while it runs must still count from then on.
TEST(Tween, RoundsAndDelaySetWhileAMoveRunsApplyFromThen) {
    Scene scene;
    GameObject& looped = scene.CreateObject("looped");
    GameObject& delayed = scene.CreateObject("delayed");
    auto a = Tween::LocalMove(looped.transform(), {10.0f, 0.0f, 0.0f}, 1.0f);
    auto b = Tween::LocalMove(delayed.transform(), {10.0f, 0.0f, 0.0f}, 1.0f);
    scene.RunFor(0.5f, kStep);
    ASSERT_NEAR(X(looped), 5.0f, 1e-4f);
    a.SetLoops(2);    // two rounds in all: ends at 2 s
    b.SetDelay(0.5f); // counts from 0.5 s: ends at 1.5 s
    // At 1.25 s the looped move is 0.25 s into round two. The delayed one waited at 5 from 0.5 s
    // to 1 s and kept the half it had already played, so 0.25 s more brings it to 7.5.
    scene.RunFor(0.75f, kStep);
    EXPECT_NEAR(X(looped), 2.5f, 1e-4f) << "the second round restarts";
    EXPECT_TRUE(a.IsActive());
    EXPECT_NEAR(X(delayed), 7.5f, 1e-4f);
    scene.RunFor(0.25f, kStep);
    EXPECT_EQ(X(delayed), 10.0f);
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(a.IsActive());
    scene.RunFor(0.5f, kStep);
    EXPECT_EQ(X(looped), 10.0f);
    EXPECT_FALSE(a.IsActive());
}

TEST(Tween, KillByTargetStopsOnlyThatTargetsTweens) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    std::vector<std::string> completed;
    Tween::LocalMoveX(a.transform(), 10.0f, 1.0f).OnComplete([&] { completed.push_back("a move"); });
    Tween::Scale(a.transform(), 2.0f, 1.0f).OnComplete([&] { completed.push_back("a scale"); });
    Tween::LocalMoveX(b.transform(), 10.0f, 1.0f).OnComplete([&] { completed.push_back("b move"); });
    scene.RunFor(0.5f, kStep);

    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_FALSE(Tween::IsTweening(a));
    scene.RunFor(1.0f, kStep);
    EXPECT_NEAR(X(a), 5.0f, 1e-4f) << "a killed tween leaves the value where it was";
    EXPECT_EQ(X(b), 10.0f);
    EXPECT_EQ(completed, std::vector<std::string>{"b move"});
    // A second kill counts 0, since the first one already took both tweens off this target.
    EXPECT_EQ(Tween::Kill(a), 0);
}

TEST(Tween, KillWithCompleteJumpsToTheEndAndReportsIt) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    int done = 0;
    auto h = Tween::LocalMoveX(a.transform(), 10.0f, 1.0f).OnComplete([&] { ++done; });
    scene.RunFor(0.25f, kStep);
    // Completing on kill writes the end value and runs the callback inside this call, with no
    // frame in between.
    h.Kill(true);
    EXPECT_EQ(X(a), 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(h.IsActive());
    h.Kill(true); // a stale handle is harmless
    scene.RunFor(1.0f, kStep);
    EXPECT_EQ(done, 1);

    Tween::Scale(a.transform(), 4.0f, 1.0f).OnComplete([&] { ++done; });
    EXPECT_EQ(Tween::Kill(a, true), 1);
    EXPECT_EQ(a.transform().localScale().x, 4.0f);
    EXPECT_EQ(done, 2);
}

// Writes into the behaviour; touching it after its object was freed is a use-after-free ASan reports.
struct Fill : Behaviour {
    float value = 0;
};

TEST(Tween, DestroyedTargetEndsSilentlyAndNeverTouchesAnyObject) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    Fill& fill = a.AddComponent<Fill>();
    int completed = 0;
    auto move = Tween::LocalMoveX(a.transform(), 10.0f, 1.0f).OnComplete([&] { ++completed; });
    // The setter holds a raw pointer to the behaviour. Passing fill as the target ties the tween
    // to the owning object's life, so the setter is no longer called once that object is
    // destroyed.
    auto value = Tween::To(fill, [f = &fill](float v) { f->value = v; }, 0.0f, 1.0f, 1.0f)
                     .OnComplete([&] { ++completed; });
    // This one loops forever, so it can't run out by itself. The active count of 0 at the end
    // shows that losing the target ended it.
    Tween::To(a, [](glm::vec2) {}, glm::vec2(0), glm::vec2(1), 1.0f).SetLoops(-1);
    scene.RunFor(0.5f, kStep);
    EXPECT_NEAR(fill.value, 0.5f, 1e-4f);

    scene.Destroy(&a);
    EXPECT_FALSE(move.IsActive()) << "the tween reads as over as soon as its target is marked";
    scene.Frame(kStep); // `a` is freed at the end of this frame
    // A new object may take the freed slot; the old tweens must not animate it.
    GameObject& b = scene.CreateObject("b");
    scene.RunFor(1.0f, kStep);
    EXPECT_EQ(X(b), 0.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(scene.GetSystem<TweenSystem>().activeCount(), 0u);
}

TEST(Tween, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Scene scene;
    GameObject& scaled = scene.CreateObject("scaled");
    GameObject& delayed = scene.CreateObject("delayed");
    GameObject& real = scene.CreateObject("real");
    Tween::LocalMoveX(scaled.transform(), 10.0f, 1.0f);
    Tween::LocalMoveX(delayed.transform(), 10.0f, 1.0f).SetDelay(0.25f);
    Tween::LocalMoveX(real.transform(), 10.0f, 1.0f).SetUpdate(true);
    // The 0.25 s just uses up the delay, so the delayed tween stands at its start when time
    // freezes, while the other two are at 2.5.
    scene.RunFor(0.25f, kStep);

    Time::SetTimeScale(0);
    scene.RunFor(0.5f, kStep);
    EXPECT_NEAR(X(scaled), 2.5f, 1e-4f);
    EXPECT_EQ(X(delayed), 0.0f) << "delays wait on scaled time too";
    // Unscaled time kept running: 0.25 + 0.5 = 0.75 s.
    EXPECT_NEAR(X(real), 7.5f, 1e-4f);

    Time::SetTimeScale(2);
    scene.RunFor(0.25f, kStep); // 0.5 scaled seconds
    EXPECT_NEAR(X(scaled), 7.5f, 1e-4f);
    // The first 0.25 scaled seconds went into the delay, which leaves 0.5 s of movement.
    EXPECT_NEAR(X(delayed), 5.0f, 1e-4f);
    EXPECT_EQ(X(real), 10.0f);
}

TEST(Tween, CompletionCallbackCanStartTheNextTween) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    Tween::LocalMoveX(a.transform(), 10.0f, 0.5f).OnComplete([&] {
        Tween::LocalMoveX(a.transform(), 0.0f, 0.5f).SetEase(Ease::InQuad);
    });
    scene.RunFor(0.5f, kStep);
    EXPECT_EQ(X(a), 10.0f);
    scene.RunFor(0.25f, kStep);
    // Halfway through its 0.5 s, InQuad has covered a quarter of the way from 10 to 0, which
    // leaves 7.5.
    EXPECT_NEAR(X(a), 7.5f, 1e-4f) << "the second tween starts from where the first ended";
    scene.RunFor(0.25f, kStep);
    EXPECT_EQ(X(a), 0.0f);
}

} // namespace
