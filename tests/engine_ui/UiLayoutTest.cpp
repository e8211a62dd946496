// Panels from layout data: the tree, the looks, text keys, field binding and errors that name the spot.
#include "UiFixture.h"

#include "engine/core/Error.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <gmock/gmock.h>

namespace uitest {
namespace {

using ::testing::HasSubstr;

// Builds interface panels from layout data, given either as a resource path or as inline JSON, and
// checks the result through the fixture's canvas and pointer. The fixture sets the asset root and
// a text lookup before the test body runs; the lookup is static state, so the destructor clears it
// again. On the good path a panel is built first, its fields are then bound by element name, and a
// frame runs before sizes are read or taps are sent. On the bad path ErrorOf turns the exception
// of a failed build into its message, which is compared with an expected fragment.
class Layouts : public UiFixture {
public:
    Layouts() {
        Resources::SetRoot(BULWARK_ASSETS_DIR);
        Text::SetLookup(
            [](const std::string& key) { return key == "Example_Title" ? std::string("Hello") : "#" + key; });
    }
    ~Layouts() override { Text::SetLookup({}); }

    // Returns the message of the engine error that the build throws. The object count taken
    // beforehand also proves that a panel failing halfway is removed completely, including
    // elements created before the faulty one.
    std::string ErrorOf(const std::string& json) {
        size_t before = scene.objectCount();
        try {
            UiLayout::Build(*canvasObj, json);
        } catch (const Error& e) {
            // One frame runs before counting, so that objects whose removal waits for the frame to
            // pass are gone as well.
            Frame();
            EXPECT_EQ(scene.objectCount(), before) << "a failed build left objects behind";
            return e.what();
        }
        // None of the expected fragments occurs in this text, so a build that wrongly succeeds
        // fails the caller's substring check.
        return "no error";
    }
};

// A panel behaviour binding its fields the way game panels do.
struct ExamplePanel {
    Button* m_Close_Btn = nullptr;
    Button* m_Ok_Btn = nullptr;
    Text* m_Title_Text = nullptr;
    Slider* m_Progress_Slider = nullptr;
    ScrollRect* m_List_Scroll = nullptr;
    // The names must match the layout's element names, because binding is by string and throws
    // when the element or its component is absent. The pointers belong to the scene and last no
    // longer than the panel.
    void Bind(GameObject& root) {
        UiBinder b(root);
        b.Bind(m_Close_Btn, "m_Close_Btn");
        b.Bind(m_Ok_Btn, "m_Ok_Btn");
        b.Bind(m_Title_Text, "m_Title_Text");
        b.Bind(m_Progress_Slider, "m_Progress_Slider");
        b.Bind(m_List_Scroll, "m_List_Scroll");
    }
};

TEST_F(Layouts, ExampleBuildsBindsAndWorks) {
    GameObject& root = UiLayout::Build(*canvasObj, "Layouts/Example");
    ExamplePanel p;
    p.Bind(root);
    Frame();

    EXPECT_EQ(p.m_Title_Text->text(), "Hello");
    // No rebuild and no frame follows, so the label has to resolve its key again through the new
    // lookup instead of keeping the string from build time.
    Text::SetLookup([](const std::string&) { return std::string("Bonjour"); }); // the language changed
    EXPECT_EQ(p.m_Title_Text->text(), "Bonjour");
    EXPECT_FLOAT_EQ(p.m_Progress_Slider->value(), 4);
    EXPECT_FALSE(p.m_Ok_Btn->interactable());

    // The list's content was fitted around its three rows by the column layout.
    ASSERT_NE(p.m_List_Scroll->content, nullptr);
    // Padding, three rows of 160, two gaps of 20 and padding again: 10 + 480 + 40 + 10 = 540.
    EXPECT_FLOAT_EQ(p.m_List_Scroll->content->size().y, 10 + 3 * 160 + 2 * 20 + 10);

    // The close button sits in the window's top-right corner and hears a tap there.
    int closed = 0;
    p.m_Close_Btn->onClick.AddListener([&] { ++closed; });
    // Canvas y grows upward, so the corner is at x 970 and y 1580. Screen() flips the y of the
    // centre before the tap.
    UiRect r = p.m_Close_Btn->gameObject().GetComponent<RectTransform>()->canvasBounds();
    EXPECT_NEAR(r.max().x, 540 + 450 - 20, 1e-3);
    EXPECT_NEAR(r.max().y, 960 + 40 + 600 - 20, 1e-3);
    Tap(Screen(r.center()));
    EXPECT_EQ(closed, 1);
    // The locked OK button shows but does not click; the dimmed backdrop takes the press.
    int ok = 0;
    p.m_Ok_Btn->onClick.AddListener([&] { ++ok; });
    Tap(Screen(p.m_Ok_Btn->gameObject().GetComponent<RectTransform>()->canvasBounds().center()));
    EXPECT_EQ(ok, 0);
}

TEST_F(Layouts, MissingOrAmbiguousNamesAndBadDataAreClearErrors) {
    GameObject& root = UiLayout::Build(*canvasObj, "Layouts/Example");
    UiBinder b(root);
    Button* btn = nullptr;
    try {
        b.Bind(btn, "m_Help_Btn");
        // FAIL leaves the test at once, so a binder that stays silent is not mistaken for one that
        // threw.
        FAIL() << "no error for a missing element";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("UI_Example"));
        EXPECT_THAT(e.what(), HasSubstr("m_Help_Btn"));
    }
    Text* notAText = nullptr;
    try {
        // The element exists here but carries no Text, so the message has to name both the element
        // and the component type asked for.
        b.Bind(notAText, "m_Close_Btn");
        FAIL() << "no error for a missing component";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"m_Close_Btn\" has no engine::Text"));
    }
    try {
        b.Element("Text"); // every button label is called "Text"
        FAIL() << "no error for an ambiguous name";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("used"));
    }
    // A path from the panel root picks one of the labels that share the name.
    EXPECT_EQ(b.Element("m_Window_Img/m_Close_Btn/Text").name(), "Text");

    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each row holds one mistake and the fragment its message must contain. The reported field can
    // differ from the JSON key: a bad "fontSize" is reported as "text.size". The two huge numbers
    // fail at different stages: 1e400 fits no double and is refused while parsing, whereas 1e30
    // parses and is then refused by the range check.
    const Case cases[] = {
        {R"({"name":"P","children":[{"name":"m_A","fontSiz":3}]})",
         R"(element "P/m_A": field "fontSiz": unknown field)"},
        {R"({"name":"P","children":[{"name":"m_A","type":"Text","fontSize":"big"}]})",
         R"(field "text.size": expected a number)"},
        {R"({"name":"P","color":"#12345"})", R"(element "P": field "color")"},
        {R"({"name":"P","type":"Buton"})", R"(unknown type "Buton")"},
        {R"({"name":"P","rect":{"anchor":"middle"}})", "rect.anchor"},
        {R"({"name":"P","children":[{"type":"Text"}]})", "every element needs a name"},
        {R"({"name":"P","children":[{"name":"S","type":"ScrollView"}]})", R"(element "P/S": field "scroll.content")"},
        {R"({"name":"P","children":[{"name":"I","sprite":"Sprites/Nowhere"}]})", "Sprites/Nowhere"},
        {R"({"name":"P", )", "layout text: not valid JSON"},
        {R"({"name":"P","children":[{"name":"m_A","image":{"radius":1e400}}]})",
         "layout text: at children[0].image.radius: not valid JSON"},
        {R"({"name":"P","rect":{"size":[1e30, 5]}})", R"(element "P": field "rect.size": the number 1e+30 is outside)"},
        {R"({"name":"P","children":[{"name":"T","type":"Text","fontSize":100000}]})", R"(field "text.size")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_THAT(ErrorOf(c.json), HasSubstr(c.mentions));
    }
    // A string that is a path rather than JSON goes through the same call, and the error must
    // repeat that path.
    EXPECT_THAT(ErrorOf("Layouts/NoSuchLayout"), HasSubstr("Layouts/NoSuchLayout"));
}

} // namespace
} // namespace uitest
