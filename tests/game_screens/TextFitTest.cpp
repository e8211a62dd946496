// Every text of the main screen and of every panel fits its box at 540×960 with the real font, and no
// line break falls inside a number, in English and in a made-up language 40 % longer.
#include "PlayWorld.h"

#include "content/PanelOpeners.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "game/board/UI_UnlockAward.h"
#include "game/data/StaticData.h"
#include "game/data/TextNode.h"
#include "game/screens/UI_Bottom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <sstream>

using content::PanelOpener;
using content::PanelOpeners;
using play_test::PlayWorld;

namespace {

/// The real font's measures: texts lay out as they do in the window.
class RealFont {
public:
    RealFont() : renderer_(engine::SdlRenderer::CreateOffscreen({540, 960})) {
        previous_ = engine::Renderer::Current();
        engine::Renderer::SetCurrent(renderer_.get());
    }
    ~RealFont() { engine::Renderer::SetCurrent(previous_); }

private:
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::Renderer* previous_ = nullptr;
};

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool HasDigit(const std::string& s) {
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) return true;
    return false;
}

/// What is wrong with how the text is laid out in its box; empty when nothing.
std::string Misfit(const engine::Text& t) {
    const std::string& text = t.text();
    auto* rt = t.rectTransform();
    if (text.empty() || !rt) return {};
    const glm::vec2 box = rt->size();
    const engine::Text::Layout l = t.ComputeLayout();
    std::ostringstream out;
    // A glyph is about one font size tall; the rest of the line height is air that may overhang.
    const float height = static_cast<float>(l.lines.size()) * l.lineHeight - (l.lineHeight - l.fontSize);
    if (height > box.y + 1.0f) out << "too tall (" << height << " in " << box.y << ") ";
    std::string joined;
    for (const std::string& line : l.lines) {
        const float w = engine::Text::Measure(line, l.fontSize, t.bold, rt->canvas() ? rt->canvas()->scaleFactor() : 1).x;
        if (w > box.x + 1.0f) out << "line \"" << line << "\" too wide (" << w << " in " << box.x << ") ";
        if (line.size() >= 3 && line.compare(line.size() - 3, 3, "\u2026") == 0) out << "cut \"" << line << "\" ";
        if (!line.empty() && std::string(")]%").find(line.front()) != std::string::npos)
            out << "line starts with \"" << line.front() << "\" ";
        joined += line + "\n";
    }
    // Every word with a digit in it stands whole on one line.
    std::string word;
    std::istringstream words(text);
    while (words >> word)
        if (HasDigit(word) && joined.find(word) == std::string::npos) out << "number \"" << word << "\" broken ";
    return out.str();
}

/// The misfits of every visible text under root, one line each.
std::string Misfits(const engine::GameObject& root) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren<engine::Text>(texts);
    std::set<std::string> lines; // items of a list repeat theirs
    for (const engine::Text* t : texts) {
        if (!t->gameObject().activeInHierarchy() || !t->enabled()) continue;
        std::string m = Misfit(*t);
        if (!m.empty()) lines.insert(PathOf(t->gameObject()) + " \"" + t->text() + "\": " + m + "\n");
    }
    std::string out;
    for (const std::string& l : lines) out += l;
    return out;
}

/// The drawn words of neighbouring tab labels of the bottom bar that stand closer than a finger's
/// gap; empty when none do.
std::string CrowdedTabLabels() {
    const game::UI_Bottom& bar = *game::UI_Bottom::instance;
    struct Extent { float left, right; std::string text; };
    std::vector<Extent> shown;
    for (const engine::GameObject* o : {bar.m_Upgrade_Info_Obj, bar.m_TurretShop_Info_Obj, bar.m_Achieve_Info_Obj,
                                        bar.m_Shop_Info_Obj, bar.m_FestivalTask_Info_Obj, bar.m_CloseFestival_Info_Obj}) {
        if (!o->activeInHierarchy()) continue;
        const auto* t = o->GetComponent<engine::Text>();
        const auto* rt = o->GetComponent<engine::RectTransform>();
        const float w = engine::Text::Measure(t->text(), t->ComputeLayout().fontSize, t->bold, rt->canvas()->scaleFactor()).x;
        const float mid = rt->canvasBounds().center().x;
        shown.push_back({mid - w / 2, mid + w / 2, t->text()});
    }
    std::sort(shown.begin(), shown.end(), [](const Extent& a, const Extent& b) { return a.left < b.left; });
    std::string out;
    constexpr float kGap = 16; // canvas units: 8 pixels at 540 wide
    for (size_t i = 1; i < shown.size(); ++i)
        if (shown[i].left - shown[i - 1].right < kGap)
            out += "\"" + shown[i - 1].text + "\" and \"" + shown[i].text + "\" " +
                   std::to_string(shown[i].left - shown[i - 1].right) + " apart\n";
    return out;
}

/// Every language text made 40 % longer, as a wordy translation would be: each run of letters grows by
/// its own first letters, so placeholders, digits and line marks stay as they are.
void LengthenLanguage() {
    for (auto& [key, value] : game::UI_Config::instance->langtxt) {
        std::string longer;
        for (size_t i = 0; i < value.size();) {
            if (!std::isalpha(static_cast<unsigned char>(value[i])) || (i > 0 && value[i - 1] == '%')) {
                longer += value[i++];
                continue;
            }
            size_t j = i;
            while (j < value.size() && std::isalpha(static_cast<unsigned char>(value[j]))) ++j;
            const std::string run = value.substr(i, j - i);
            longer += run + run.substr(0, (run.size() * 2 + 4) / 5);
            i = j;
        }
        value = longer;
    }
    for (game::TextNode* node : game::UI_Config::textnodes) node->UpdateText();
    engine::Text::LookupChanged();
}

void EveryPanelFits(bool longLanguage) {
    RealFont font;
    {
        SCOPED_TRACE("main screen");
        PlayWorld w;
        w.Build();
        engine::EventSystem::Of(*w.scene).SetScreenSize({540, 960});
        if (longLanguage) LengthenLanguage();
        ASSERT_TRUE(w.ThroughLoading());
        w.Step(2.0f);
        EXPECT_EQ(Misfits(*w.scene->Find("UI", true)), "");
        EXPECT_EQ(CrowdedTabLabels(), "");
        w.game().OnGameMode(game::StaticData::festivalID);
        w.Step(1.0f);
        EXPECT_EQ(Misfits(*w.scene->Find("UI", true)), "");
        EXPECT_EQ(CrowdedTabLabels(), "");
    }
    for (const PanelOpener& o : PanelOpeners::All()) {
        const std::string name = game::UIIDName(o.id);
        SCOPED_TRACE(name);
        PlayWorld w;
        w.Build();
        engine::EventSystem::Of(*w.scene).SetScreenSize({540, 960});
        if (longLanguage) LengthenLanguage();
        ASSERT_TRUE(w.ThroughLoading());
        w.Step(float(PanelOpeners::kMainSettleSeconds));
        PanelOpeners::OpenAlone(o);
        w.Step(1.0f); // past every opening animation
        // The bars and the main screen under the panel are checked above.
        const engine::GameObject* panel = game::UIManager::GetUi(o.id);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Misfits(*panel), "");
        if (o.id == game::UIID::UI_UnLockAward) {
            // The reward page, with the longest reward line of the tables: gold for hours away.
            game::UI_UnlockAward& u = *game::UI_UnlockAward::instance;
            game::CompoundLevelData data;
            data.unlockAwardType = 2;
            data.unlockAwardNum = "35999";
            u.OnAwardInit(data);
            u.OnClick_Confirm_Btn();
            w.Step(0.5f);
            EXPECT_EQ(Misfits(*panel), "");
        }
    }
}

} // namespace

TEST(TextFit, EveryPanelInEnglish) { EveryPanelFits(false); }

TEST(TextFit, EveryPanelInALanguageFortyPercentLonger) { EveryPanelFits(true); }
