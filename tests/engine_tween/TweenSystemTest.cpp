// The tween system's bookkeeping: the per-object index across recycled slots, and the list kept in order
// while finished tweens leave it and callbacks add new ones.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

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

} // namespace
