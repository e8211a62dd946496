// The layout pass runs again after a change of anything it reads, and not while the interface is still.
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace uitest {
namespace {

// A fitted column: a plain box, a measured text, a box with a layout element, and a loose element
// beside the column with a text nobody measures.
class LayoutChange : public UiFixture {
public:
    // Both suites share this scene. List and Loose get no parent element, while the three children
    // go under List, so Loose is outside the column and its group.
    LayoutChange() {
        list = &Element("List", nullptr, {500, 100});
        group = &list->gameObject().AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        group->childControlWidth = true;
        fitter = &list->gameObject().AddComponent<ContentSizeFitter>();
        // The group leaves height control off, so the children's own heights count: 100 + 10 + 50
        // plus two gaps of 10 fit the column to 180, replacing the 100 given above.
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        box = &Element("Box", &list->gameObject(), {200, 100});
        auto& t = Element("Label", &list->gameObject(), {200, 10});
        label = &t.gameObject().AddComponent<Text>();
        label->SetText("Hello");
        auto& e = Element("Sized", &list->gameObject(), {200, 50});
        element = &e.gameObject().AddComponent<LayoutElement>();
        element->preferredHeight = 70;
        loose = &Element("Loose", nullptr, {300, 80}, {0, -600});
        looseText = &loose->gameObject().AddComponent<Text>();
        looseText->SetText("Loose");
        // Building the scene itself calls for layout. These frames use that up, so a test's first
        // reading of the pass counter starts from a settled interface.
        Frame(3);
    }

    struct Snapshot {
        std::vector<glm::vec2> values;
        // Compares element by element with no tolerance, so a second pass has to reproduce the
        // very same floats. A different number of children also makes two snapshots unequal.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        Snapshot s;
        for (RectTransform* rt : {list, loose})
            s.values.insert(s.values.end(), {rt->anchorMin(), rt->anchorMax(), rt->sizeDelta(), rt->anchoredPosition()});
        // Walks the current children instead of the stored pointers, because rows add, reorder,
        // move out or destroy children; box must not be touched once its object is destroyed.
        // Every child needs a RectTransform, since the result is used without a null check.
        for (GameObject* c : list->gameObject().children()) {
            auto* rt = c->GetComponent<RectTransform>();
            s.values.insert(s.values.end(), {rt->sizeDelta(), rt->anchoredPosition()});
        }
        return s;
    }

    RectTransform* list = nullptr;
    RectTransform* box = nullptr;
    RectTransform* loose = nullptr;
    VerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Text* label = nullptr;
    Text* looseText = nullptr;
};

// One table row. The change receives the fixture as an argument because the tables are built
// outside any test, before a fixture exists to capture.
struct Change {
    const char* what;
    std::function<void(LayoutChange&)> apply;
};
// GoogleTest prints the parameter through this, so a failure shows the row's text.
std::ostream& operator<<(std::ostream& os, const Change& c) { return os << c.what; }
// GoogleTest allows no spaces in test names, so "child moved out" becomes "childmovedout". Names
// must stay unique within a suite: two rows that differ just in spaces or punctuation would clash.
std::string Name(const ::testing::TestParamInfo<Change>& info) {
    std::string n;
    for (char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
    return n;
}

// Two classes because a suite's name ties its tests to its table, and the two tables expect
// opposite results.
class ReadChange : public LayoutChange, public ::testing::WithParamInterface<Change> {};
class StillChange : public LayoutChange, public ::testing::WithParamInterface<Change> {};

TEST_P(ReadChange, LaysItOutAgainAndTheResultIsCurrent) {
    // The counter is static and carries on across tests, so just the difference from this reading
    // means something.
    uint64_t before = LayoutRebuilder::passes();
    GetParam().apply(*this);
    // A single frame: the change has to be noticed by the very next one.
    Frame();
    EXPECT_GT(LayoutRebuilder::passes(), before);
    // What the pass left is what a full pass gives: nothing it reads was missed.
    Snapshot laidOut = Take();
    // Runs from the canvas root, whatever was marked as changed. It overwrites the rectangles, so
    // the snapshot has to be taken first.
    LayoutRebuilder::Rebuild(canvas->rectTransform());
    EXPECT_EQ(Take(), laidOut);
    // And it settles: the next frames lay nothing out.
    Frame(2);
    // Read again here so that neither the forced rebuild nor the two settling frames count.
    before = LayoutRebuilder::passes();
    Frame(3);
    EXPECT_EQ(LayoutRebuilder::passes(), before);
}

// Each row gets a fresh fixture and must set a value that differs from the constructor's, or no
// pass would be due. "size" takes the box from 100 to 160, so the column grows from 180 to 240.
// Several rows assign to a member instead of calling a setter, and those changes must be noticed
// too.
INSTANTIATE_TEST_SUITE_P(EachProperty, ReadChange, ::testing::ValuesIn(std::vector<Change>{
        {"size", [](LayoutChange& f) { f.box->SetSizeDelta({200, 160}); }},
        {"size with current anchors", [](LayoutChange& f) { f.list->SetSizeWithCurrentAnchors(0, 700); }},
        {"anchors", [](LayoutChange& f) { f.list->SetAnchors({0, 0.5f}, {1, 0.5f}); }},
        {"pivot", [](LayoutChange& f) { f.list->SetPivot({0, 1}); }},
        {"offsets", [](LayoutChange& f) { f.list->SetOffsetMax(f.list->offsetMax() + glm::vec2(80, 0)); }},
        {"stretch", [](LayoutChange& f) { f.list->Stretch({10, 10}, {10, 10}); }},
        {"measured text", [](LayoutChange& f) { f.label->SetText("A much longer line that has to wrap twice over"); }},
        {"text size", [](LayoutChange& f) { f.label->fontSize = 90; }},
        {"text wrap", [](LayoutChange& f) { f.label->wrap = false; }},
        {"language", [](LayoutChange&) { Text::LookupChanged(); }},
        {"child hidden", [](LayoutChange& f) { f.box->gameObject().SetActive(false); }},
        {"child added", [](LayoutChange& f) { f.Element("New", &f.list->gameObject(), {100, 40}); }},
        {"child destroyed", [](LayoutChange& f) { f.scene.Destroy(&f.box->gameObject()); }},
        {"child moved out", [](LayoutChange& f) { f.box->gameObject().SetParent(f.canvasObj); }},
        {"sibling order", [](LayoutChange& f) { f.box->transform().SetAsLastSibling(); }},
        {"group spacing", [](LayoutChange& f) { f.group->spacing = 30; }},
        {"group padding", [](LayoutChange& f) { f.group->padding.top = 25; }},
        {"group alignment", [](LayoutChange& f) { f.group->childAlignment = UiAnchor::LowerRight; }},
        {"group size control", [](LayoutChange& f) { f.group->childControlHeight = true; }},
        {"group switched off", [](LayoutChange& f) { f.group->SetEnabled(false); }},
        {"fitter mode", [](LayoutChange& f) { f.fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize; }},
        {"layout element", [](LayoutChange& f) { f.element->preferredHeight = 120; }},
        {"layout element ignored", [](LayoutChange& f) { f.element->ignoreLayout = true; }},
        {"component added", [](LayoutChange& f) { f.box->gameObject().AddComponent<LayoutElement>().minHeight = 300; }},
        {"screen size", [](LayoutChange& f) { f.events().SetScreenSize({720, 1920}); }},
        {"reference resolution", [](LayoutChange& f) { f.canvas->referenceResolution = {720, 1280}; }},
}),
                         Name);

// Five frames, so that a pass arriving late fails the test as well.
TEST_P(StillChange, IsNotLaidOut) {
    const uint64_t before = LayoutRebuilder::passes();
    GetParam().apply(*this);
    Frame(5);
    EXPECT_EQ(LayoutRebuilder::passes(), before);
}

// These rows mirror some of the table above with changes layout does not read: a setter given its
// current value, or a move or new text on Loose, whose size no group or fitter derives from its
// text.
INSTANTIATE_TEST_SUITE_P(StillOrMerelyMoving, StillChange, ::testing::ValuesIn(std::vector<Change>{
        {"nothing", [](LayoutChange&) {}},
        {"same size again", [](LayoutChange& f) { f.box->SetSizeDelta(f.box->sizeDelta()); }},
        {"same text again", [](LayoutChange& f) { f.label->SetText("Hello"); }},
        {"moved", [](LayoutChange& f) { f.loose->SetAnchoredPosition({40, -500}); }},
        {"scaled and turned", [](LayoutChange& f) {
             // Scale and rotation alter where the element appears on the canvas, but not its size
             // delta or anchors.
             f.loose->transform().SetLocalScale({1.2f, 1.2f, 1});
             f.loose->transform().SetLocalEulerAngles({0, 0, 10});
         }},
        {"colour", [](LayoutChange& f) { f.label->SetColor(glm::vec4(1, 0, 0, 1)); }},
        {"text nobody measures", [](LayoutChange& f) { f.looseText->SetText("A new loose text"); }},
        {"object outside the interface", [](LayoutChange& f) {
             // Created without the canvas as parent. Adding, parenting and hiding objects matter
             // to layout inside the column, but must not cost a pass out here.
             GameObject& o = f.scene.CreateObject("Field");
             f.scene.CreateObject("Enemy", &o).SetActive(false);
         }},
}),
                         Name);

} // namespace
} // namespace uitest
