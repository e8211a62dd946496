// Text behaviours on the real scene: the typewriter loop and the element that refreshes when shown.
#include "SaveWorld.h"

#include "game/data/LoadText_Anim.h"
#include "game/data/TextNode_2.h"
#include "engine/ui/Text.h"

#include <set>

namespace {
class TextBehaviours : public savetest::ShellWorld {
protected:
    // Runs the typewriter for `seconds` at 60 frames a second and collects every text it showed.
    std::set<std::string> Shown(const std::string& words, float seconds) {
        engine::GameObject& obj = scene->CreateObject("loading");
        auto& anim = obj.AddComponent<game::LoadText_Anim>();
        anim.words = words;
        // A set drops repeats and order, so this helper proves which texts appeared but not when.
        // The next tests check the timing.
        std::set<std::string> shown;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            scene->Frame(1.0f / 60.0f);
            shown.insert(anim.text());
        }
        return shown;
    }
};
} // namespace

TEST_F(TextBehaviours, TypewriterNeverLeavesTheWholeTextOnScreen) {
    Boot();
    // The loop starts at seven characters and goes back before the last one is added. For
    // "Loading..." that is three texts of five seconds each, so 30 seconds cover two rounds.
    EXPECT_EQ(Shown("Loading...", 30), (std::set<std::string>{"Loading", "Loading.", "Loading.."}));
    EXPECT_EQ(Shown("Hi", 3), std::set<std::string>{"Hi"}) << "a text shorter than the start is shown whole";
    // Characters, not bytes: a multi-byte letter is never cut in half.
    EXPECT_EQ(Shown("Загрузка...", 30), (std::set<std::string>{"Загрузк", "Загрузка", "Загрузка.", "Загрузка.."}));
}

TEST_F(TextBehaviours, TypewriterAddsOneCharacterEveryFiveSeconds) {
    Boot();
    engine::GameObject& obj = scene->CreateObject("loading");
    auto& anim = obj.AddComponent<game::LoadText_Anim>();
    anim.words = "Loading...";
    // The two runs stop on either side of the five-second step, at 4.9 and 5.1 seconds, which
    // keeps frame rounding from deciding the result.
    scene->RunFor(4.9f);
    EXPECT_EQ(anim.text(), "Loading");
    scene->RunFor(0.2f);
    EXPECT_EQ(anim.text(), "Loading.");
}

TEST_F(TextBehaviours, TextNode2RefreshesEachTimeItIsShown) {
    Boot();
    engine::GameObject& obj = scene->CreateObject("title");
    // Hidden before the component is added, so adding it does not count as being shown and the
    // text stays empty until the first SetActive(true).
    obj.SetActive(false);
    auto& node2 = obj.AddComponent<game::TextNode_2>();
    EXPECT_EQ(node2.text(), "");
    obj.SetActive(true);
    EXPECT_EQ(node2.text(), "Big=Bonus");
    obj.SetActive(false);
    // Changed while the object is hidden, so only a fresh lookup on showing can find it. A hyphen
    // in the dictionary text comes out as a line break.
    game::UI_Config::instance->langtxt["title"] = "Line-Two";
    obj.SetActive(true);
    EXPECT_EQ(node2.text(), "Line\nTwo");
}

TEST_F(TextBehaviours, NodesAndTypewriterWriteTheirTextElement) {
    Boot();
    engine::GameObject& label = scene->CreateObject("txt_gain_title");
    engine::Text& text = label.AddComponent<engine::Text>();
    game::UI_Config::GetText(text, "500");
    EXPECT_EQ(text.text(), "Gain\n500 gold\n%m");
    text.SetTextKey("txt_gain_title");
    EXPECT_EQ(text.text(), "Gain\n%n gold\n%m") << "keyed elements read the same dictionary";
    // An unknown key empties the element and does not leave the former text standing.
    text.SetTextKey("no such key");
    EXPECT_EQ(text.text(), "");

    engine::GameObject& loading = scene->CreateObject("loading");
    // The typewriter takes its words from the Text element here, so the object stays inactive
    // until both are in place. Six seconds hold one five-second step, which gives one dot.
    loading.SetActive(false);
    engine::Text& bar = loading.AddComponent<engine::Text>();
    bar.SetText("Loading...");
    loading.AddComponent<game::LoadText_Anim>();
    loading.SetActive(true);
    scene->RunFor(6.0f);
    EXPECT_EQ(bar.text(), "Loading.");
}
