/*
 * Drives the static Input class with simulated pointer events and checks what behaviours read from
 * it frame by frame. Simulated events wait until the next scene.Frame, which makes them current
 * before it updates the behaviours. A Recorder in the scene stores one sample per Update, so
 * frames[i] is what behaviours saw in the (i+1)th frame. Tests queue events, run frames, then
 * compare samples.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
struct Sample {
    bool down, held, up;
    glm::vec2 pos;
};
struct Recorder : Behaviour {
    std::vector<Sample> frames;
    void Update() override {
        frames.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::pointerPosition()});
    }
};
struct InputFixture : ::testing::Test {
    // Input is static and outlives each fixture, so a press left over from one test would show up
    // in the next one.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    Scene scene;
    // Must stay below scene: members are initialised in declaration order, and this initialiser
    // already uses the scene.
    Recorder& rec = scene.CreateObject("rec").AddComponent<Recorder>();
};
} // namespace

TEST_F(InputFixture, PressHoldDragRelease) {
    Input::SimulatePress({100, 200});
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    Input::SimulateMove({120, 260});
    scene.Frame(1 / 60.f);
    Input::SimulateRelease();
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    ASSERT_EQ(rec.frames.size(), 5u);
    // Columns are down, held, up. The drag in frame 2 changes only the position, and held is
    // already false in the frame that reports up.
    const bool expect[5][3] = {{true, true, false}, {false, true, false}, {false, true, false},
                               {false, false, true}, {false, false, false}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rec.frames[i].down, expect[i][0]) << "frame " << i;
        EXPECT_EQ(rec.frames[i].held, expect[i][1]) << "frame " << i;
        EXPECT_EQ(rec.frames[i].up, expect[i][2]) << "frame " << i;
    }
    EXPECT_EQ(rec.frames[0].pos, glm::vec2(100, 200));
    EXPECT_EQ(rec.frames[2].pos, glm::vec2(120, 260));
    EXPECT_EQ(rec.frames[3].pos, glm::vec2(120, 260)); // released where it was dragged to
}

TEST_F(InputFixture, TapWithinOneFrameIsSeenAsDownAndUp) {
    Input::SimulatePress({10, 10});
    Input::SimulateRelease({12, 11});
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    ASSERT_EQ(rec.frames.size(), 2u);
    EXPECT_TRUE(rec.frames[0].down);
    EXPECT_TRUE(rec.frames[0].up);
    // Held is the state after the frame's events, so it is false although down and up are both
    // true.
    EXPECT_FALSE(rec.frames[0].held);
    EXPECT_FALSE(rec.frames[1].down || rec.frames[1].up || rec.frames[1].held);
}

TEST_F(InputFixture, EventsQueuedDuringAFrameCountForTheNextOne) {
    // A behaviour that presses during Update (as the autoplayer does) must not hide the press from
    // behaviours that run later in the same frame, nor lose it.
    struct Presser : Behaviour {
        void Update() override {
            if (Time::frameCount() == 1) Input::SimulatePress({5, 5});
        }
    };
    scene.CreateObject("presser").AddComponent<Presser>();
    auto& late = scene.CreateObject("late").AddComponent<Recorder>();
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(late.frames[0].down);
    EXPECT_TRUE(late.frames[1].down);
    // rec was created before the presser and late after it, so both sides of the press are
    // covered.
    EXPECT_TRUE(rec.frames[1].down);
}

TEST_F(InputFixture, WindowPixelsMapToCanvasPixelsThroughTheLetterbox) {
    Input::SetCanvasMapping({30, 0}, 2.0f); // canvas starts 30 px into the window, high-DPI factor 2
    Input::WindowPress({130, 50});
    scene.Frame(1 / 60.f);
    // (130 - 30) * 2 = 200 and (50 - 0) * 2 = 100: the offset is taken off in window pixels,
    // before scaling.
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(200, 100));
    EXPECT_EQ(Input::pointerWindowPosition(), glm::vec2(130, 50));
    Input::SetCanvasMapping({0, 0}, 1.0f);
}
