/*
 * Runs interface animations frame by frame and compares position and scale with the expected
 * course. Make builds a hidden element with one animation that is set to play by itself; showing
 * the element puts it in its starting pose, and each Frame call moves it one step. The tests read
 * the transform after each step and ask the animation whether it is done. They cover exact end
 * values, overshoot, and kinds that have nothing to animate.
 */
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimation.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;
using AT = UIAnimation::AnimationType;

namespace {
// One element, 200 x 100 at rest position (0, 0), hidden until the test shows it.
struct AnimWorld : ::testing::Test {
    engine::Scene scene;
    engine::GameObject* element = nullptr;
    UIAnimation* anim = nullptr;

    // Builds the element and lets the caller adjust the animation before it is shown. Each call
    // points element and anim at the new object, so X, Y and ScaleX read the latest one.
    UIAnimation& Make(AT type, auto&& configure) {
        engine::Scene::Batch batch(scene);
        element = &scene.CreateObject("element");
        // Hidden before the animation is added; otherwise it could start with default settings
        // before configure has run.
        element->SetActive(false);
        auto& rect = element->AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({200, 100});
        anim = &element->AddComponent<UIAnimation>();
        anim->animtype = type;
        anim->autoPlay = true;
        configure(*anim);
        return *anim;
    }
    float X() const { return element->transform().localPosition().x; }
    float Y() const { return element->transform().localPosition().y; }
    float ScaleX() const { return element->transform().localScale().x; }
    void Frame() { scene.Frame(1.0f / 60.0f); }
};
} // namespace

TEST_F(AnimWorld, MoveLeftInSlidesThenSettlesOnItsRestPosition) {
    Make(AT::MoveLeftIn, [](UIAnimation&) {});
    element->SetActive(true);
    EXPECT_FLOAT_EQ(X(), -200);
    // From one width to the left, steps of 50 reach 0 in the fourth frame. The animation then
    // rests there for one more frame and reports that it is done only in the sixth.
    const std::vector<float> expected{-150, -100, -50, 0, 0};
    for (float x : expected) {
        Frame();
        EXPECT_FLOAT_EQ(X(), x);
        EXPECT_FALSE(anim->GetAnimIsDone());
    }
    Frame();
    EXPECT_TRUE(anim->GetAnimIsDone());
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimWorld, MoveBottomInRisesFromOneHeightBelowAndStopsExactly) {
    // 100 is not a multiple of 30: from -100 the steps give -70, -40 and -10, and the next would
    // end at 20. It has to be cut to 0, which the upper bound in the loop checks.
    Make(AT::MoveBottomIn, [](UIAnimation& a) { a.movespeed = 30; });
    element->SetActive(true);
    EXPECT_FLOAT_EQ(Y(), -100);
    float last = Y();
    // The frame limit ends the loop if the animation never finishes; the check after it then fails
    // instead of the test hanging.
    for (int i = 0; i < 10 && !anim->GetAnimIsDone(); ++i) {
        Frame();
        EXPECT_GE(Y(), last);
        EXPECT_LE(Y(), 0);
        last = Y();
    }
    EXPECT_TRUE(anim->GetAnimIsDone());
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(AnimWorld, BouncePulsesTwiceAndEndsAtOne) {
    Make(AT::Bounce, [](UIAnimation& a) {
        a.bouncesize = 1.2f;
        a.bouncespeed = 0.05f;
        a.bouncecount = 2;
    });
    element->SetActive(true);
    std::vector<float> peaks;
    float prev = ScaleX();
    bool rising = true;
    for (int i = 0; i < 100 && !anim->GetAnimIsDone(); ++i) {
        Frame();
        // A peak is noticed one frame late, when the scale first drops, so the value stored is the
        // one from the frame before. The flag keeps the rest of the descent from being counted
        // again.
        if (rising && ScaleX() < prev) peaks.push_back(prev), rising = false;
        if (!rising && ScaleX() > prev) rising = true;
        prev = ScaleX();
    }
    ASSERT_TRUE(anim->GetAnimIsDone());
    ASSERT_EQ(peaks.size(), 2u);
    // Both pulses must reach exactly 1.2, so adding up steps of 0.05 may neither fall short nor
    // overshoot.
    for (float p : peaks) EXPECT_FLOAT_EQ(p, 1.2f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(AnimWorld, ZoomInAlwaysEndsAtUnitScale) {
    Make(AT::ZoomIn, [](UIAnimation& a) { a.scalespeed = 0.3f; });
    element->transform().SetLocalScale(glm::vec3(2.5f)); // the rest scale does not matter
    element->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    // Steps of 0.3 pass 0.3, 0.6 and 0.9, and the fourth would give 1.2, so the end has to be set
    // to 1. Ten frames leave time to spare.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(anim->GetAnimIsDone());
    EXPECT_EQ(element->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(AnimWorld, TypesWithoutBehaviourNeverFinishAndAlphaWithoutGraphicEndsAtOnce) {
    for (AT t : {AT::None, AT::Forward, AT::Gravity, AT::RotateY, AT::Bubble}) {
        // Looping is switched on to show that a kind without movement does not restart either, as
        // it never reaches an end.
        Make(t, [](UIAnimation& a) { a.isloop = true; });
        element->SetActive(true);
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_FALSE(anim->GetAnimIsDone()) << static_cast<int>(t);
        EXPECT_FLOAT_EQ(X(), 0) << "no movement, no restart";
    }
    // Make adds no graphic, so there is nothing to fade. The animation must report done after a
    // single frame, or whoever waits for it would wait forever.
    Make(AT::Alpha, [](UIAnimation& a) { a.alphspeed = 0.1f; });
    element->SetActive(true);
    Frame();
    EXPECT_TRUE(anim->GetAnimIsDone());
}
