// Scroll views: dragging, clamped and elastic edges, gliding, normalised position, clicks inside lists.
#include "UiFixture.h"

#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

class ScrollView : public UiFixture {
public:
    // A 600 x 800 window on a 600 x 2000 column whose top starts at the window's top.
    ScrollView() {
        auto& view = Element("View", nullptr, {600, 800});
        view.gameObject().AddComponent<UiImage>().SetColor(glm::vec4(0.0f));
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &Element("Content", &view.gameObject(), {0, 2000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        item = &MakeButton("Item", {500, 150}, {0, -100}, &content->gameObject());
        auto& itemRt = *item->gameObject().GetComponent<RectTransform>();
        itemRt.SetAnchors({0.5f, 1}, {0.5f, 1});
        // Far down the list: below the window until scrolled to.
        deep = &MakeButton("Deep", {500, 150}, {0, -1500}, &content->gameObject());
        deep->gameObject().GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        scroll->onValueChanged.AddListener([this](glm::vec2 n) { changes.push_back(n.y); });
        Frame();
    }
    float y() const { return content->anchoredPosition().y; }
    // Screen points inside the window, `up` canvas units above its centre.
    static glm::vec2 InView(float up) { return AtCentre({0, up}); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    Button* deep = nullptr;
    std::vector<float> changes;
};

TEST_F(ScrollView, ClampedDragStopsAtTheEdgesAndNormalisedPositionMapsTheContent) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    Drag(InView(-200), InView(100)); // finger up 300: the list follows exactly
    EXPECT_NEAR(y(), 300, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 1200.0f, 1e-4);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.75f, 1e-4);

    Drag(InView(-350), InView(350), 4);
    Drag(InView(-350), InView(350), 4); // 1700 up in all: stops at the bottom edge
    EXPECT_NEAR(y(), 1200, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);

    Drag(InView(350), InView(-350), 4);
    Drag(InView(350), InView(-350), 4);
    EXPECT_NEAR(y(), 0, 1e-3);

    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 900, 1e-3);
    Frame(30); // clamped and at rest: nothing moves
    EXPECT_NEAR(y(), 900, 1e-3);

    // A list shorter than its window shows its top and cannot move.
    content->SetSizeDelta({0, 500});
    scroll->SetVerticalNormalizedPosition(0.5f);
    Drag(InView(-200), InView(200));
    EXPECT_NEAR(y(), 0, 1e-3);
}

TEST_F(ScrollView, ElasticPullSpringsBackAndAFlickGlidesThenStops) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Drag(InView(0), InView(-400), 6, false); // pull the top edge down past its place
    EXPECT_LT(y(), -50);
    EXPECT_GT(y(), -400); // the rubber band gives less than the finger moved
    Release(InView(-400));
    Frame(60);
    EXPECT_NEAR(y(), 0, 0.5);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);

    // A quick flick up keeps the list moving after the finger leaves, slower and slower.
    Drag(InView(-150), InView(150), 3);
    float atRelease = y();
    Frame();
    float a = y() - atRelease;
    Frame();
    float b = y() - atRelease - a;
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_LT(b, a);
    Frame(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_GE(y(), 0);
    EXPECT_LE(y(), 1200 + 0.5f);
}

TEST_F(ScrollView, DragFromAButtonScrollsWithoutClickingAndHiddenItemsCannotBePressed) {
    scroll->inertia = false;
    std::vector<std::string> drags;
    scroll->onBeginDrag.AddListener(
        [&](const PointerEventData& e) { drags.push_back("begin " + std::to_string(int(e.pressPosition.y))); });
    scroll->onEndDrag.AddListener(
        [&](const PointerEventData& e) { drags.push_back("end " + std::to_string(int(e.position.y))); });
    glm::vec2 onItem = Screen({540, 960 + 400 - 100}); // the item's centre, near the window's top
    Tap(onItem);
    EXPECT_EQ(clicks, std::vector<std::string>{"Item"});

    clicks.clear();
    Drag(onItem, onItem + glm::vec2(0, -200));
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(y(), 200, 1e-3);
    EXPECT_EQ(drags, (std::vector<std::string>{"begin " + std::to_string(int(onItem.y)),
                                               "end " + std::to_string(int(onItem.y - 200))}));

    // "Deep" lies below the window: its pixels are clipped, so a press there reaches nothing.
    scroll->SetVerticalNormalizedPosition(1);
    glm::vec2 deepCentre = Screen({540, 960 + 400 - 1500});
    EXPECT_FALSE(events().IsPointerOverUI(deepCentre));
    Tap(deepCentre);
    EXPECT_TRUE(clicks.empty());
    // Scrolled into the window it works.
    scroll->StopMovement();
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->SetVerticalNormalizedPosition(0);
    Tap(Screen({540, 960 + 400 - 1500 + 1200}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Deep"});
}

TEST_F(ScrollView, AViewZoomingInFromNothingKeepsItsContent) {
    // Panels pop in from scale 0; the list inside must not lose its place on the way.
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->transform().SetLocalScale(glm::vec3(0.0f));
    Frame(3);
    scroll->transform().SetLocalScale(glm::vec3(1.0f));
    Frame();
    EXPECT_NEAR(y(), 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(UiFixture, HorizontalPagerMapsNormalisedPositionToPages) {
    // Three 600-wide pages in a 600-wide window: page n shows at horizontal position n / 2.
    auto& view = Element("Pager", nullptr, {600, 400});
    view.gameObject().AddComponent<UiImage>();
    auto& s = view.gameObject().AddComponent<ScrollRect>();
    s.vertical = false;
    s.inertia = false;
    s.movementType = ScrollRect::MovementType::Clamped;
    auto& pages = Element("Pages", &view.gameObject(), {1800, 0});
    pages.SetAnchors({0, 0}, {0, 1});
    pages.SetPivot({0, 0.5f});
    pages.SetAnchoredPosition({0, 0});
    s.content = &pages;
    EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 0);
    s.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(pages.anchoredPosition().x, -600);
    Drag(AtCentre({100, 0}), AtCentre({-140, 0})); // swipe left: towards the last page
    EXPECT_NEAR(s.horizontalNormalizedPosition(), 0.5f + 240.0f / 1200.0f, 1e-4);
    EXPECT_FLOAT_EQ(pages.anchoredPosition().y, 0); // a horizontal view never moves vertically
    s.SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(pages.anchoredPosition().x, -1200);
}

} // namespace
} // namespace uitest
