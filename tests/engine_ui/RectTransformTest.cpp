// Rectangles from anchors, pivots, sizes and scales, on a portrait and on a wide window.
#include "UiFixture.h"

namespace uitest {
namespace {

struct RectCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, pos;
    // Expected canvas bounds as a function of the canvas size W x H: min = a + b * (W, H), size likewise.
    glm::vec2 minConst, minPerSize, sizeConst, sizePerSize;
};

const RectCase kCases[] = {
    {"centred point",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {-100, -50},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0}},
    {"top-right corner, pivot in the corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {300, 120},
     {-20, -30},
     {-320, -150},
     {1, 1},
     {300, 120},
     {0, 0}},
    {"bottom-left, pivot centre, offset",
     {0, 0},
     {0, 0},
     {0.5f, 0.5f},
     {100, 100},
     {60, 70},
     {10, 20},
     {0, 0},
     {100, 100},
     {0, 0}},
    {"full stretch with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -60},
     {-10, -10},
     {10, 20},
     {0, 0},
     {-40, -60},
     {1, 1}},
    {"top bar stretched across",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {-100, 200},
     {0, 0},
     {50, -200},
     {0, 1},
     {-100, 200},
     {1, 0}},
};

class RectTransformMaths : public UiFixture {};

TEST_F(RectTransformMaths, AnchorsPivotsAndStretchFollowTheWindow) {
    // A portrait window at half size keeps the reference canvas; a square one widens it (the whole
    // reference height still fits).
    struct Window {
        glm::vec2 pixels, canvasSize;
        float scale;
    };
    for (Window w : {Window{{540, 960}, {1080, 1920}, 0.5f}, Window{{1200, 1200}, {1920, 1920}, 0.625f}}) {
        events().SetScreenSize(w.pixels);
        ASSERT_FLOAT_EQ(canvas->scaleFactor(), w.scale);
        ASSERT_EQ(canvas->size(), w.canvasSize);
        for (const RectCase& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(int(w.pixels.x)) + "x" +
                         std::to_string(int(w.pixels.y)));
            auto& o = scene.CreateObject(c.what, canvasObj);
            auto& rt = o.AddComponent<RectTransform>();
            rt.SetAnchors(c.anchorMin, c.anchorMax);
            rt.SetPivot(c.pivot);
            rt.SetSizeDelta(c.sizeDelta);
            rt.SetAnchoredPosition(c.pos);
            UiRect b = rt.canvasBounds();
            glm::vec2 wantMin = c.minConst + c.minPerSize * w.canvasSize;
            glm::vec2 wantSize = c.sizeConst + c.sizePerSize * w.canvasSize;
            EXPECT_NEAR(b.min.x, wantMin.x, 1e-3);
            EXPECT_NEAR(b.min.y, wantMin.y, 1e-3);
            EXPECT_NEAR(b.size.x, wantSize.x, 1e-3);
            EXPECT_NEAR(b.size.y, wantSize.y, 1e-3);
            // The same rectangle in screen pixels: y flips, everything scales.
            glm::vec2 topLeft = canvas->CanvasToScreen({b.min.x, b.max().y});
            EXPECT_NEAR(topLeft.x, wantMin.x * w.scale, 1e-3);
            EXPECT_NEAR(topLeft.y, w.pixels.y - (wantMin.y + wantSize.y) * w.scale, 1e-3);
            glm::vec2 back = canvas->ScreenToCanvas(topLeft);
            EXPECT_NEAR(back.x, b.min.x, 1e-3);
            EXPECT_NEAR(back.y, b.max().y, 1e-3);
            scene.Destroy(&o);
        }
        Frame();
    }
}

TEST_F(RectTransformMaths, MatchWidthOrHeightBlendsInLogSpace) {
    canvas->scaleMode = Canvas::ScaleMode::MatchWidthOrHeight;
    events().SetScreenSize({2160, 1920}); // twice as wide, as high
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5);
}

TEST_F(RectTransformMaths, ScaleAndTurnApplyAroundThePivotAndReachChildren) {
    auto& parent = Element("Parent", nullptr, {400, 400});
    parent.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& child = Element("Child", &parent.gameObject(), {0, 0});
    child.Stretch({100, 100}, {100, 100}); // the middle 200 x 200 of the parent
    UiRect b = child.canvasBounds();
    EXPECT_NEAR(b.min.x, 540 - 50, 1e-3);
    EXPECT_NEAR(b.size.x, 100, 1e-3);
    EXPECT_TRUE(child.ContainsCanvasPoint({540 + 49, 960}));
    EXPECT_FALSE(child.ContainsCanvasPoint({540 + 51, 960}));

    // A quarter turn of a wide bar makes it tall for hit tests.
    auto& bar = Element("Bar", nullptr, {300, 20}, {0, 500});
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(bar.ContainsCanvasPoint({540, 960 + 500 + 140}));
    EXPECT_FALSE(bar.ContainsCanvasPoint({540 + 140, 960 + 500}));
    // The anchored position lives in the transform, so moving the transform moves the element.
    bar.transform().SetLocalPosition({10, 20, 0});
    EXPECT_EQ(bar.anchoredPosition(), glm::vec2(10, 20));
}

} // namespace
} // namespace uitest
