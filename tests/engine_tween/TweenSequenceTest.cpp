// Tween sequences on a real headless scene: append, join, insert, intervals, callbacks, loops, targets.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Plays tween sequences on real headless scenes and checks where the objects end up, how often
// callbacks ran and whether the sequence still counts as active. A test builds its sequence first,
// then moves the scene on in frames of kStep and compares with positions worked out by hand.
// RunFor calls add up, so a check depends on the total time run so far in its test. The times used
// are multiples of 0.25, which puts the borders between parts on frame ends.
constexpr float kStep = 0.25f;

const glm::vec3& P(GameObject& o) { return o.transform().localPosition(); }

// x: 0 -> 10 over [0, 1], scale 1 -> 2 over [0, 0.5] (joined), y: 0 -> 4 over [0.25, 0.75] (inserted),
// pause [1, 1.5], callback at 1.5, x: 10 -> 0 over [1.5, 2.5].
struct Fixture {
    // Members are built in declaration order and the initialiser of seq uses the object, so scene
    // and o have to stay above it. The callbacks capture this, so a Fixture must stay at one
    // address while its sequence runs.
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    std::vector<double> callbacks; // scaled time of each callback
    int completed = 0;
    int firstMoveDone = 0;
    // Join shares the start of the appended part before it. The inserted move ends at 0.25 + 0.5 =
    // 0.75, inside the first second, so it adds no length: 1 + 0.5 + 1 gives a duration of 2.5.
    TweenSequence seq = TweenSequence::Create()
                            .Append(Tween::LocalMoveX(o.transform(), 10.0f, 1.0f).OnComplete([this] {
                                ++firstMoveDone;
                            }))
                            .Join(Tween::Scale(o.transform(), 2.0f, 0.5f))
                            .Insert(0.25f, Tween::LocalMoveY(o.transform(), 4.0f, 0.5f))
                            .AppendInterval(0.5f)
                            .AppendCallback([this] { callbacks.push_back(scene.time().time); })
                            .Append(Tween::LocalMoveX(o.transform(), 0.0f, 1.0f))
                            .OnComplete([this] { ++completed; });
};

TEST(TweenSequence, JoinInsertIntervalAndCallbackPlayAtTheirTimes) {
    Fixture f;
    EXPECT_DOUBLE_EQ(f.seq.LoopDuration(), 2.5);
    // The y move has had 0.25 of its 0.5 s, so y is 2. The joined scale has just ended, so it is
    // compared exactly.
    f.scene.RunFor(0.5f, kStep);
    EXPECT_NEAR(P(f.o).x, 5.0f, 1e-4f);
    EXPECT_NEAR(P(f.o).y, 2.0f, 1e-4f);
    EXPECT_EQ(f.o.transform().localScale().x, 2.0f);

    f.scene.RunFor(0.75f, kStep); // 1.25: inside the pause
    EXPECT_EQ(P(f.o).x, 10.0f);
    EXPECT_EQ(P(f.o).y, 4.0f);
    EXPECT_TRUE(f.callbacks.empty());

    // A finished part does not pin its values: during the pause other code may move the object.
    f.o.transform().SetLocalPosition({0, 7, 0});
    f.scene.RunFor(0.25f, kStep); // 1.5
    EXPECT_EQ(P(f.o).y, 7.0f);
    ASSERT_EQ(f.callbacks.size(), 1u);
    EXPECT_DOUBLE_EQ(f.callbacks[0], 1.5);

    f.scene.RunFor(0.5f, kStep); // 2.0: the last move started from where the object was at 1.5
    // The outside write also set x to 0, so this move runs from 0 to 0. Had it kept 10 as its
    // start value, x would read 5 here.
    EXPECT_NEAR(P(f.o).x, 0.0f, 1e-4f);
    f.scene.RunFor(0.5f, kStep);
    EXPECT_EQ(P(f.o).x, 0.0f);
    EXPECT_EQ(f.completed, 1);
    EXPECT_EQ(f.firstMoveDone, 1) << "a part reports its end once";
    EXPECT_FALSE(f.seq.IsActive());
    f.scene.RunFor(1.0f, kStep);
    EXPECT_EQ(f.completed, 1);
    EXPECT_EQ(f.callbacks.size(), 1u);
}

TEST(TweenSequence, RestartLoopsRewindAndRunCallbacksAgain) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    int callbacks = 0, completed = 0;
    TweenSequence::Create()
        .Append(Tween::LocalMoveX(o.transform(), 10.0f, 1.0f))
        .AppendCallback([&] { ++callbacks; })
        .Append(Tween::LocalMoveY(o.transform(), 5.0f, 1.0f))
        .SetLoops(2)
        .OnComplete([&] { ++completed; });
    scene.RunFor(2.5f, kStep); // 0.5 into the second round
    EXPECT_NEAR(P(o).x, 5.0f, 1e-4f);
    EXPECT_EQ(P(o).y, 0.0f) << "the second part went back to its start value";
    EXPECT_EQ(callbacks, 1);
    // 2.5 + 1.5 = 4 s ends both rounds of 2 s. The callback sits 1 s into a round, so it ran at 1
    // s and 3 s, while OnComplete belongs to the whole sequence and fires once.
    scene.RunFor(1.5f, kStep);
    EXPECT_EQ(P(o), glm::vec3(10, 5, 0));
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(completed, 1);
}

TEST(TweenSequence, YoyoLoopsPlayBackwards) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    // One round is 2 s. At 2.5 s the second round has gone back 0.5 s, to 1.5 s on the timeline:
    // the x part is at its end and the y part is halfway.
    TweenSequence::Create()
        .Append(Tween::LocalMoveX(o.transform(), 10.0f, 1.0f))
        .Append(Tween::LocalMoveY(o.transform(), 4.0f, 1.0f))
        .SetLoops(-1, LoopType::Yoyo);
    scene.RunFor(2.5f, kStep); // backwards, 0.5 s from the end
    EXPECT_EQ(P(o).x, 10.0f);
    EXPECT_NEAR(P(o).y, 2.0f, 1e-4f);
    // 3.5 s in total is 0.5 s on the timeline, so x is halfway and y has been rewound exactly to
    // its start.
    scene.RunFor(1.0f, kStep); // backwards, in the first part
    EXPECT_NEAR(P(o).x, 5.0f, 1e-4f);
    EXPECT_EQ(P(o).y, 0.0f);
    scene.RunFor(1.0f, kStep); // forwards again, third round
    EXPECT_NEAR(P(o).x, 5.0f, 1e-4f);
    scene.RunFor(1.0f, kStep);
    EXPECT_NEAR(P(o).y, 2.0f, 1e-4f);
}

TEST(TweenSequence, PartsOfDeadOrKilledTargetsDropOutAndTheRestPlaysOn) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& c = scene.CreateObject("c");
    int completed = 0;
    TweenSequence::Create()
        .Append(Tween::LocalMoveX(a.transform(), 10.0f, 1.0f))
        .Join(Tween::LocalMoveX(b.transform(), 10.0f, 1.0f))
        .Join(Tween::LocalMoveX(c.transform(), 10.0f, 1.0f))
        .OnComplete([&] { ++completed; });
    scene.RunFor(0.5f, kStep);
    scene.Destroy(&a);
    // Kill by target also finds a tween that is part of a sequence and counts it, here the one
    // part that moves b.
    EXPECT_EQ(Tween::Kill(b), 1);
    scene.RunFor(1.0f, kStep);
    // b keeps the value it had when its part was killed at 0.5 s. The missing parts don't hold up
    // the end, which c reaches at 1 s.
    EXPECT_NEAR(P(b).x, 5.0f, 1e-4f);
    EXPECT_EQ(P(c).x, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenSequence, TargetedSequenceEndsSilentlyWithItsTarget) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& other = scene.CreateObject("other");
    int completed = 0, callbacks = 0;
    auto seq = TweenSequence::Create()
                   .SetTarget(a)
                   .Append(Tween::LocalMoveX(other.transform(), 10.0f, 1.0f))
                   .AppendCallback([&] { ++callbacks; })
                   .OnComplete([&] { ++completed; });
    scene.RunFor(0.5f, kStep);
    scene.Destroy(&a);
    scene.RunFor(1.0f, kStep);
    EXPECT_NEAR(P(other).x, 5.0f, 1e-4f);
    // Neither counter ever goes down, so a sum of 0 proves both stayed at 0. The run reaches 1.5
    // s, past the callback's place at 1 s.
    EXPECT_EQ(callbacks + completed, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST(TweenSequence, NestedSequenceAndRefusedParts) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    auto running = Tween::LocalMoveZ(o.transform(), 1.0f, 1.0f);
    // This frame puts 0.25 s into the z move, so it is already under way when it is offered to
    // outer.
    scene.Frame(kStep);
    auto inner = TweenSequence::Create()
                     .Append(Tween::LocalMoveX(o.transform(), 10.0f, 1.0f))
                     .Append(Tween::LocalMoveX(o.transform(), 0.0f, 1.0f));
    auto outer = TweenSequence::Create()
                     .AppendInterval(0.5f)
                     .Append(inner.AsTween())
                     .Append(running) // already running on its own: refused, keeps running
                     .Append(inner.AsTween()); // already in a sequence: refused
    inner.Append(Tween::LocalMoveY(o.transform(), 3.0f, 1.0f)); // inner is nested: refused
    inner.Append(outer.AsTween());                              // would be a cycle: refused
    // Refused parts add no length: 0.5 s of interval plus the 2 s of inner.
    EXPECT_DOUBLE_EQ(outer.LoopDuration(), 2.5);
    // At 1 s outer is 0.5 s into inner, so x is halfway to 10. The z move has had 1.25 s of its
    // own and is done.
    scene.RunFor(1.0f, kStep);
    EXPECT_NEAR(P(o).x, 5.0f, 1e-4f);
    EXPECT_EQ(P(o).z, 1.0f);
    scene.RunFor(1.5f, kStep);
    EXPECT_EQ(P(o).x, 0.0f);
    EXPECT_EQ(P(o).y, 3.0f) << "a refused tween plays on its own";
    EXPECT_FALSE(outer.IsActive());
}

TEST(TweenSequence, TimeScaleZeroFreezesASequence) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    int callbacks = 0;
    TweenSequence::Create().AppendInterval(0.25f).AppendCallback([&] { ++callbacks; }).Append(
        Tween::LocalMoveX(o.transform(), 10.0f, 1.0f));
    scene.time().timeScale = 0;
    scene.RunFor(1.0f, kStep);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(P(o).x, 0.0f);
    scene.time().timeScale = 1;
    // The frozen second left no trace: 0.25 s of interval and 0.5 s of the move give x = 5.
    scene.RunFor(0.75f, kStep);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(P(o).x, 5.0f, 1e-4f);
}

} // namespace
