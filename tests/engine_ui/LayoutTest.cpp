// Layout groups (spacing, padding, alignment, size control), size fitting, text wrapping, slider fill.
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

class Layout : public UiFixture {
public:
    // Top-left corner of a child relative to the parent's top-left corner, x right, y down.
    static glm::vec2 Offset(const RectTransform& parent, const RectTransform& child) {
        UiRect p = parent.canvasBounds(), c = child.canvasBounds();
        return {c.min.x - p.min.x, p.max().y - c.max().y};
    }
};

TEST_F(Layout, ColumnStacksWithPaddingAndSpacingAndFitsItsHeight) {
    auto& list = Element("List", nullptr, {500, 100});
    auto& g = list.gameObject().AddComponent<VerticalLayoutGroup>();
    g.padding = {10, 20, 30, 40};
    g.spacing = 15;
    g.childAlignment = UiAnchor::UpperCenter;
    list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& a = Element("A", &list.gameObject(), {200, 100});
    auto& hidden = Element("Hidden", &list.gameObject(), {200, 999});
    hidden.gameObject().SetActive(false);
    auto& b = Element("B", &list.gameObject(), {300, 50});
    auto& free = Element("Free", &list.gameObject(), {10, 10}, {123, 45});
    free.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    auto& c = Element("C", &list.gameObject(), {100, 80});
    canvas->RebuildLayout();

    EXPECT_FLOAT_EQ(list.size().y, 30 + 100 + 15 + 50 + 15 + 80 + 40);
    // Inner width 470 from x = 10: centred children.
    EXPECT_EQ(Offset(list, a), glm::vec2(10 + (470 - 200) / 2.0f, 30));
    EXPECT_EQ(Offset(list, b), glm::vec2(10 + (470 - 300) / 2.0f, 30 + 100 + 15));
    EXPECT_EQ(Offset(list, c), glm::vec2(10 + (470 - 100) / 2.0f, 30 + 100 + 15 + 50 + 15));
    EXPECT_EQ(free.anchoredPosition(), glm::vec2(123, 45));

    // Controlled widths fill the inner width; the hidden child joins once shown.
    g.childControlWidth = true;
    g.childForceExpandWidth = true;
    hidden.gameObject().SetActive(true);
    canvas->RebuildLayout();
    EXPECT_FLOAT_EQ(a.size().x, 470);
    EXPECT_FLOAT_EQ(c.size().x, 470);
    EXPECT_EQ(Offset(list, b), glm::vec2(10, 30 + 100 + 15 + 999 + 15));
}

TEST_F(Layout, RowAlignsAndSharesSpareSpaceByFlexibility) {
    auto& row = Element("Row", nullptr, {1000, 200});
    auto& g = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    g.padding = {20, 20, 10, 10};
    g.spacing = 10;
    g.childAlignment = UiAnchor::MiddleRight;
    auto& a = Element("A", &row.gameObject(), {100, 50});
    auto& b = Element("B", &row.gameObject(), {200, 100});
    canvas->RebuildLayout();
    // 310 of 960 used: pushed right, centred vertically in the 180 inside.
    EXPECT_EQ(Offset(row, a), glm::vec2(20 + 650, 10 + (180 - 50) / 2.0f));
    EXPECT_EQ(Offset(row, b), glm::vec2(20 + 650 + 110, 10 + (180 - 100) / 2.0f));

    g.childControlWidth = true;
    a.gameObject().AddComponent<LayoutElement>().flexibleWidth = 1;
    auto& bl = b.gameObject().AddComponent<LayoutElement>();
    bl.flexibleWidth = 3;
    bl.preferredWidth = 200;
    a.gameObject().GetComponent<LayoutElement>()->preferredWidth = 100;
    canvas->RebuildLayout();
    // 650 spare: a gets a quarter, b three quarters; they start at the left padding.
    EXPECT_FLOAT_EQ(a.size().x, 100 + 162.5f);
    EXPECT_FLOAT_EQ(b.size().x, 200 + 487.5f);
    EXPECT_FLOAT_EQ(Offset(row, b).x, 20 + 262.5f + 10);
}

TEST_F(Layout, WrappedTextGrowsItsFittedBoxAfterTheGroupSetItsWidth) {
    // Headless text is measured at 0.55 x size per character: 10 characters of size 20 = 110 wide.
    auto& list = Element("List", nullptr, {170, 10});
    auto& g = list.gameObject().AddComponent<VerticalLayoutGroup>();
    g.childControlWidth = g.childControlHeight = true;
    g.childForceExpandWidth = true;
    list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& label = Element("Label", &list.gameObject(), {50, 50});
    auto& t = label.gameObject().AddComponent<Text>();
    t.fontSize = 20;
    t.SetText("aaaa bbbb cccc dddd eeee");
    canvas->RebuildLayout();
    EXPECT_FLOAT_EQ(label.size().x, 170);
    EXPECT_EQ(t.ComputeLayout().lines, (std::vector<std::string>{"aaaa bbbb cccc", "dddd eeee"}));
    EXPECT_FLOAT_EQ(list.size().y, 2 * 24);
}

TEST_F(Layout, TextBreaksLinesTruncatesAndFitsItsBox) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // size 20: one Latin character is 11 wide, one CJK character 20.
    const Case cases[] = {
        {"one two three", 90, {"one two", "three"}},
        {"first\n\nthird", 500, {"first", "", "third"}},
        {"abcdefghijklmnop", 55, {"abcde", "fghij", "klmno", "p"}},
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C",
         45,
         {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xB8\x96\xE7\x95\x8C"}},
        {"  lead", 500, {"lead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::Wrap(c.text, 20, false, c.width), c.lines);
    }

    auto& box = Element("Box", nullptr, {120, 50});
    auto& t = box.gameObject().AddComponent<Text>();
    t.fontSize = 20;
    t.truncate = true;
    t.SetText("one two three four five six");
    auto l = t.ComputeLayout();
    ASSERT_EQ(l.lines.size(), 2u); // 50 high holds two lines of 24
    EXPECT_EQ(l.lines[1].substr(l.lines[1].size() - 3), "\xE2\x80\xA6");

    t.truncate = false;
    t.bestFit = true;
    t.bestFitMin = 8;
    l = t.ComputeLayout();
    EXPECT_LT(l.fontSize, 20);
    EXPECT_LE(static_cast<float>(l.lines.size()) * l.lineHeight, 50.0f);
    for (auto& line : l.lines) EXPECT_LE(Text::Measure(line, l.fontSize, false).x, 120.0f);

    // Sizes from data that make no sense show nothing instead of dividing by zero.
    for (float bad : {0.0f, -5.0f, NAN}) {
        t.fontSize = bad;
        EXPECT_TRUE(t.ComputeLayout().lines.empty());
        EXPECT_EQ(t.PreferredSize(), glm::vec2(0.0f));
    }
    t.fontSize = 20;
    t.lineSpacing = 0;
    t.truncate = true;
    EXPECT_TRUE(t.ComputeLayout().lines.empty());
}

TEST_F(Layout, SliderClampsItsValueAndDrivesItsFill) {
    auto& bar = Element("Bar", nullptr, {400, 40});
    auto& s = bar.gameObject().AddComponent<Slider>();
    auto& fill = Element("Fill", &bar.gameObject(), {0, 0});
    fill.Stretch();
    s.fillRect = &fill;
    s.SetMaxValue(200);
    s.SetValue(150);
    EXPECT_FLOAT_EQ(fill.size().x, 300);
    s.SetValue(500);
    EXPECT_FLOAT_EQ(s.value(), 200);
    s.SetMaxValue(100); // a lower maximum pulls the value down with it
    EXPECT_FLOAT_EQ(s.value(), 100);
    s.SetMaxValue(0); // an empty range reads as empty, never as NaN
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0);
    EXPECT_FLOAT_EQ(fill.size().x, 0);

    // An interactable slider follows the finger.
    s.SetMaxValue(10);
    s.wholeNumbers = true;
    s.SetInteractable(true);
    bar.gameObject().AddComponent<UiImage>();
    Drag(AtCentre({-200, 0}), AtCentre({100, 0}));
    EXPECT_FLOAT_EQ(s.value(), 8); // 300 of 400 = 7.5, rounded
}

} // namespace
} // namespace uitest
