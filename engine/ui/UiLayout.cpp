#include "engine/ui/UiLayout.h"

#include "engine/resources/JsonLocation.h"

#include "engine/core/Error.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cxxabi.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

using nlohmann::json;

namespace {

std::map<std::string, Color>& Palette() {
    static std::map<std::string, Color> p;
    return p;
}

struct Ctx {
    const std::string& source;
    std::string path; ///< element path from the layout's root
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw Error(source + ": element \"" + path + "\"" + (field.empty() ? "" : ": field \"" + field + "\"") + ": " +
                    what);
    }
};

void CheckKeys(const json& obj, const std::set<std::string>& allowed, const Ctx& c, const std::string& block) {
    if (!obj.is_object()) c.Fail(block, "expected an object");
    for (auto& [k, v] : obj.items())
        if (!allowed.count(k)) c.Fail(block.empty() ? k : block + "." + k, "unknown field");
}

// Layout numbers are canvas units, degrees or factors: far inside float range, so that no conversion
// overflows and no element grows past what a screen can show.
constexpr double kMaxLayoutNumber = 100000;

float Num(const json& j, const Ctx& c, const std::string& f, double lo = -kMaxLayoutNumber, double hi = kMaxLayoutNumber) {
    if (!j.is_number()) c.Fail(f, "expected a number");
    const double v = j.get<double>();
    if (!(v >= lo && v <= hi)) c.Fail(f, "the number " + j.dump() + " is outside " + json(lo).dump() + ".." + json(hi).dump());
    return static_cast<float>(v);
}
// Font sizes in canvas units: a glyph larger than a whole screen is a typing error.
float FontSize(const json& j, const Ctx& c, const std::string& f) { return Num(j, c, f, 1, 1000); }
bool Flag(const json& j, const Ctx& c, const std::string& f) {
    if (!j.is_boolean()) c.Fail(f, "expected true or false");
    return j.get<bool>();
}
std::string Str(const json& j, const Ctx& c, const std::string& f) {
    if (!j.is_string()) c.Fail(f, "expected a text");
    return j.get<std::string>();
}
glm::vec2 Vec2(const json& j, const Ctx& c, const std::string& f) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) c.Fail(f, "expected [x, y]");
    return {Num(j[0], c, f), Num(j[1], c, f)};
}

glm::vec4 ColorOf(const json& j, const Ctx& c, const std::string& f) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        glm::vec4 v(1.0f);
        for (size_t i = 0; i < j.size(); ++i) v[static_cast<int>(i)] = Num(j[i], c, f);
        return v;
    }
    std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s.size() == 7 || s.size() == 9) {
        if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
            Color col = s.size() == 7 ? Color::Hex(v) : Color::Hex(v >> 8, static_cast<uint8_t>(v & 0xFF));
            return ToVec4(col);
        }
    }
    if (auto it = Palette().find(s); it != Palette().end()) return ToVec4(it->second);
    c.Fail(f, "expected \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b, a] or a registered colour name, not " + j.dump());
}

UiAnchor AlignOf(const json& j, const Ctx& c, const std::string& f) {
    static const std::map<std::string, UiAnchor> names{
        {"UpperLeft", UiAnchor::UpperLeft},       {"UpperCenter", UiAnchor::UpperCenter},
        {"UpperRight", UiAnchor::UpperRight},     {"MiddleLeft", UiAnchor::MiddleLeft},
        {"MiddleCenter", UiAnchor::MiddleCenter}, {"MiddleRight", UiAnchor::MiddleRight},
        {"LowerLeft", UiAnchor::LowerLeft},       {"LowerCenter", UiAnchor::LowerCenter},
        {"LowerRight", UiAnchor::LowerRight}};
    auto it = names.find(Str(j, c, f));
    if (it == names.end()) c.Fail(f, "expected one of UpperLeft .. LowerRight");
    return it->second;
}

void ApplyRect(RectTransform& rt, const json& r, const Ctx& c) {
    CheckKeys(r, {"anchor", "anchorMin", "anchorMax", "pivot", "size", "pos", "inset", "rotation", "scale"}, c, "rect");
    if (r.contains("rotation")) rt.transform().SetLocalEulerAngles({0, 0, Num(r["rotation"], c, "rect.rotation")});
    if (r.contains("scale")) {
        glm::vec2 sc =
            r["scale"].is_number() ? glm::vec2(Num(r["scale"], c, "rect.scale")) : Vec2(r["scale"], c, "rect.scale");
        rt.transform().SetLocalScale({sc.x, sc.y, 1});
    }
    if (r.contains("anchor")) {
        static const std::map<std::string, std::pair<glm::vec2, glm::vec2>> presets{
            {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
            {"top", {{0.5f, 1}, {0.5f, 1}}},
            {"bottom", {{0.5f, 0}, {0.5f, 0}}},
            {"left", {{0, 0.5f}, {0, 0.5f}}},
            {"right", {{1, 0.5f}, {1, 0.5f}}},
            {"topLeft", {{0, 1}, {0, 1}}},
            {"topRight", {{1, 1}, {1, 1}}},
            {"bottomLeft", {{0, 0}, {0, 0}}},
            {"bottomRight", {{1, 0}, {1, 0}}},
            {"stretch", {{0, 0}, {1, 1}}},
            {"stretchTop", {{0, 1}, {1, 1}}},
            {"stretchMiddle", {{0, 0.5f}, {1, 0.5f}}},
            {"stretchBottom", {{0, 0}, {1, 0}}},
            {"stretchLeft", {{0, 0}, {0, 1}}},
            {"stretchCenter", {{0.5f, 0}, {0.5f, 1}}},
            {"stretchRight", {{1, 0}, {1, 1}}}};
        auto it = presets.find(Str(r["anchor"], c, "rect.anchor"));
        if (it == presets.end()) c.Fail("rect.anchor", "unknown anchor preset");
        rt.SetAnchors(it->second.first, it->second.second);
        // A stretched axis starts with no extra size, a point anchor with the default size.
        glm::vec2 span = it->second.second - it->second.first;
        glm::vec2 sd = rt.sizeDelta();
        for (int a = 0; a < 2; ++a)
            if (span[a] > 0) sd[a] = 0;
        rt.SetSizeDelta(sd);
    }
    if (r.contains("anchorMin")) rt.SetAnchorMin(Vec2(r["anchorMin"], c, "rect.anchorMin"));
    if (r.contains("anchorMax")) rt.SetAnchorMax(Vec2(r["anchorMax"], c, "rect.anchorMax"));
    if (r.contains("pivot")) rt.SetPivot(Vec2(r["pivot"], c, "rect.pivot"));
    if (r.contains("size")) rt.SetSizeDelta(Vec2(r["size"], c, "rect.size"));
    if (r.contains("pos")) rt.SetAnchoredPosition(Vec2(r["pos"], c, "rect.pos"));
    if (r.contains("inset")) {
        const json& in = r["inset"];
        if (!in.is_array() || in.size() != 4) c.Fail("rect.inset", "expected [left, bottom, right, top]");
        glm::vec2 lo(Num(in[0], c, "rect.inset"), Num(in[1], c, "rect.inset"));
        glm::vec2 hi(Num(in[2], c, "rect.inset"), Num(in[3], c, "rect.inset"));
        glm::vec2 aMin = rt.anchorMin(), aMax = rt.anchorMax();
        rt.Stretch(lo, hi);
        if (r.contains("anchor") || r.contains("anchorMin")) rt.SetAnchors(aMin, aMax);
    }
}

void ApplyImage(UiImage& img, const json& j, const Ctx& c) {
    CheckKeys(j,
              {"type", "color", "sprite", "radius", "border", "borderColor", "edge", "edgeShade", "gradient",
               "gradientShade", "shadow", "shadowOffset", "fill", "amount", "reversed", "raycast"},
              c, "image");
    if (j.contains("type")) {
        std::string t = Str(j["type"], c, "image.type");
        if (t == "simple")
            img.type = UiImage::Type::Simple;
        else if (t == "sliced")
            img.type = UiImage::Type::Sliced;
        else if (t == "filled")
            img.type = UiImage::Type::Filled;
        else
            c.Fail("image.type", "expected simple, sliced or filled");
    }
    if (j.contains("color")) img.SetColor(ColorOf(j["color"], c, "image.color"));
    if (j.contains("sprite")) {
        std::string path = Str(j["sprite"], c, "image.sprite");
        try {
            img.SetSprite(path);
        } catch (const Error& e) {
            c.Fail("image.sprite", e.what());
        }
    }
    if (j.contains("radius")) img.cornerRadius = Num(j["radius"], c, "image.radius");
    if (j.contains("border")) img.borderWidth = Num(j["border"], c, "image.border");
    if (j.contains("borderColor")) img.borderColor = ColorOf(j["borderColor"], c, "image.borderColor");
    if (j.contains("edge")) img.bottomEdge = Num(j["edge"], c, "image.edge");
    if (j.contains("edgeShade")) img.bottomEdgeShade = Num(j["edgeShade"], c, "image.edgeShade");
    if (j.contains("gradient")) img.gradientBottom = ColorOf(j["gradient"], c, "image.gradient");
    if (j.contains("gradientShade")) img.gradientShade = Num(j["gradientShade"], c, "image.gradientShade");
    if (j.contains("shadow")) img.shadowColor = ColorOf(j["shadow"], c, "image.shadow");
    if (j.contains("shadowOffset")) img.shadowOffset = Num(j["shadowOffset"], c, "image.shadowOffset");
    if (j.contains("fill")) {
        std::string m = Str(j["fill"], c, "image.fill");
        img.type = UiImage::Type::Filled;
        if (m == "horizontal")
            img.fillMethod = UiImage::FillMethod::Horizontal;
        else if (m == "vertical")
            img.fillMethod = UiImage::FillMethod::Vertical;
        else if (m == "radial")
            img.fillMethod = UiImage::FillMethod::Radial360;
        else
            c.Fail("image.fill", "expected horizontal, vertical or radial");
    }
    if (j.contains("amount")) img.fillAmount = Num(j["amount"], c, "image.amount");
    if (j.contains("reversed")) img.fillReversed = Flag(j["reversed"], c, "image.reversed");
    if (j.contains("raycast")) img.raycastTarget = Flag(j["raycast"], c, "image.raycast");
}

void ApplyText(Text& t, const json& j, const Ctx& c, const std::string& b) {
    CheckKeys(j,
              {"text", "textKey", "size", "color", "align", "wrap", "truncate", "bestFit", "bestFitMin", "bold",
               "outline", "outlineWidth", "shadow", "lineSpacing", "raycast"},
              c, b);
    if (j.contains("text")) t.SetText(Str(j["text"], c, b + ".text"));
    if (j.contains("textKey")) t.SetTextKey(Str(j["textKey"], c, b + ".textKey"));
    if (j.contains("size")) t.fontSize = FontSize(j["size"], c, b + ".size");
    if (j.contains("color")) t.SetColor(ColorOf(j["color"], c, b + ".color"));
    if (j.contains("align")) t.alignment = AlignOf(j["align"], c, b + ".align");
    if (j.contains("wrap")) t.wrap = Flag(j["wrap"], c, b + ".wrap");
    if (j.contains("truncate")) t.truncate = Flag(j["truncate"], c, b + ".truncate");
    if (j.contains("bestFit")) t.bestFit = Flag(j["bestFit"], c, b + ".bestFit");
    if (j.contains("bestFitMin")) t.bestFitMin = FontSize(j["bestFitMin"], c, b + ".bestFitMin");
    if (j.contains("bold")) t.bold = Flag(j["bold"], c, b + ".bold");
    if (j.contains("outline")) t.outlineColor = ColorOf(j["outline"], c, b + ".outline");
    if (j.contains("outlineWidth")) t.outlineWidth = Num(j["outlineWidth"], c, b + ".outlineWidth");
    if (j.contains("shadow")) t.shadowColor = ColorOf(j["shadow"], c, b + ".shadow");
    if (j.contains("lineSpacing")) t.lineSpacing = Num(j["lineSpacing"], c, b + ".lineSpacing");
    if (j.contains("raycast")) t.raycastTarget = Flag(j["raycast"], c, b + ".raycast");
}

RectTransform& ChildByPath(GameObject& go, const json& j, const Ctx& c, const std::string& f) {
    std::string p = Str(j, c, f);
    GameObject* o = go.FindChild(p);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) c.Fail(f, "no child element \"" + p + "\"");
    return *rt;
}

const std::set<std::string> kElementKeys{"name",    "type",    "rect",     "active", "color",     "sprite",
                                         "text",    "textKey", "fontSize", "align",  "textColor", "interactable",
                                         "raycast", "image",   "label",    "button", "slider",    "scroll",
                                         "layout",  "fit",     "element",  "group",  "mask",      "children"};

GameObject& BuildElement(Scene& scene, const json& j, GameObject& parent, const std::string& prefix,
                         const std::string& source, GameObject** created) {
    Ctx c{source, prefix};
    if (!j.is_object()) c.Fail("", "expected an element object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        c.Fail("name", "every element needs a name");
    std::string name = j["name"].get<std::string>();
    c.path = prefix.empty() ? name : prefix + "/" + name;
    CheckKeys(j, kElementKeys, c, "");

    GameObject& go = scene.CreateObject(name, &parent);
    if (created && !*created) *created = &go;
    auto& rt = go.AddComponent<RectTransform>();
    std::string type = j.contains("type") ? Str(j["type"], c, "type") : "Empty";
    UiImage* img = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    ScrollRect* scroll = nullptr;

    auto label = [&](GameObject& owner) -> Text& {
        auto& l = scene.CreateObject("Text", &owner);
        auto& lrt = l.AddComponent<RectTransform>();
        lrt.Stretch({16, UiStyle::buttonEdge}, {16, 0});
        auto& t = l.AddComponent<Text>();
        UiStyle::ApplyButtonLabel(t);
        return t;
    };
    if (type == "Image") {
        img = &go.AddComponent<UiImage>();
    } else if (type == "Panel") {
        img = &go.AddComponent<UiImage>();
        UiStyle::ApplyPanel(*img);
    } else if (type == "Text") {
        text = &go.AddComponent<Text>();
        UiStyle::ApplyText(*text);
    } else if (type == "Button") {
        img = &go.AddComponent<UiImage>();
        UiStyle::ApplyButton(*img);
        button = &go.AddComponent<Button>();
        if (j.contains("text") || j.contains("textKey") || j.contains("label")) text = &label(go);
    } else if (type == "Slider") {
        img = &go.AddComponent<UiImage>();
        UiStyle::ApplySliderTrack(*img);
        slider = &go.AddComponent<Slider>();
        auto& fill = scene.CreateObject("Fill", &go);
        auto& frt = fill.AddComponent<RectTransform>();
        frt.Stretch();
        UiStyle::ApplySliderFill(fill.AddComponent<UiImage>());
        slider->fillRect = &frt;
    } else if (type == "ScrollView") {
        img = &go.AddComponent<UiImage>();
        img->SetColor(glm::vec4(0.0f)); // invisible, but catches drags between the items
        go.AddComponent<RectMask>();
        scroll = &go.AddComponent<ScrollRect>();
    } else if (type != "Empty") {
        c.Fail("type", "unknown type \"" + type + "\" (Empty, Image, Panel, Text, Button, Slider, ScrollView)");
    }

    if (j.contains("rect")) ApplyRect(rt, j["rect"], c);
    if (j.contains("color")) {
        glm::vec4 col = ColorOf(j["color"], c, "color");
        if (!img && !text) img = &go.AddComponent<UiImage>();
        if (img)
            img->SetColor(col);
        else
            text->SetColor(col);
    }
    if (j.contains("sprite")) {
        if (!img) img = &go.AddComponent<UiImage>();
        ApplyImage(*img, json{{"sprite", j["sprite"]}}, c);
    }
    if (j.contains("image")) {
        if (!img) img = &go.AddComponent<UiImage>();
        ApplyImage(*img, j["image"], c);
    }
    json flatText = json::object();
    if (j.contains("text")) flatText["text"] = j["text"];
    if (j.contains("textKey")) flatText["textKey"] = j["textKey"];
    if (j.contains("fontSize")) flatText["size"] = j["fontSize"];
    if (j.contains("align")) flatText["align"] = j["align"];
    if (j.contains("textColor")) flatText["color"] = j["textColor"];
    if (!flatText.empty() || j.contains("label")) {
        if (!text) {
            text = &go.AddComponent<Text>();
            UiStyle::ApplyText(*text);
        }
        if (!flatText.empty()) ApplyText(*text, flatText, c, "text");
        if (j.contains("label")) ApplyText(*text, j["label"], c, "label");
    }
    if (button && img && text && &text->gameObject() != &go &&
        !(j.contains("label") && j["label"].contains("outline"))) {
        // The label's outline is a deep shade of the face, so a label reads on any button colour.
        glm::vec4 face = img->color();
        text->outlineColor = glm::vec4(glm::vec3(face) * 0.45f, 0.85f);
    }
    if (j.contains("raycast")) {
        bool on = Flag(j["raycast"], c, "raycast");
        if (img)
            img->raycastTarget = on;
        else if (text)
            text->raycastTarget = on;
    }
    if (j.contains("button")) {
        CheckKeys(j["button"], {"interactable", "pressedScale"}, c, "button");
        if (!button) button = &go.AddComponent<Button>();
        const json& b = j["button"];
        if (b.contains("interactable")) button->SetInteractable(Flag(b["interactable"], c, "button.interactable"));
        if (b.contains("pressedScale")) button->pressedScale = Num(b["pressedScale"], c, "button.pressedScale");
    }
    if (j.contains("interactable")) {
        bool on = Flag(j["interactable"], c, "interactable");
        if (button)
            button->SetInteractable(on);
        else if (slider)
            slider->SetInteractable(on);
        else
            c.Fail("interactable", "only buttons and sliders have it");
    }
    if (j.contains("layout")) {
        const json& l = j["layout"];
        CheckKeys(
            l, {"type", "spacing", "padding", "align", "controlWidth", "controlHeight", "expandWidth", "expandHeight"},
            c, "layout");
        std::string lt = l.contains("type") ? Str(l["type"], c, "layout.type") : "vertical";
        LayoutGroup* g = nullptr;
        if (lt == "vertical")
            g = &go.AddComponent<VerticalLayoutGroup>();
        else if (lt == "horizontal")
            g = &go.AddComponent<HorizontalLayoutGroup>();
        else
            c.Fail("layout.type", "expected vertical or horizontal");
        if (l.contains("spacing")) g->spacing = Num(l["spacing"], c, "layout.spacing");
        if (l.contains("padding")) {
            const json& p = l["padding"];
            if (p.is_number()) {
                float v = p.get<float>();
                g->padding = {v, v, v, v};
            } else if (p.is_array() && p.size() == 4) {
                g->padding = {Num(p[0], c, "layout.padding"), Num(p[1], c, "layout.padding"),
                              Num(p[2], c, "layout.padding"), Num(p[3], c, "layout.padding")};
            } else {
                c.Fail("layout.padding", "expected a number or [left, right, top, bottom]");
            }
        }
        if (l.contains("align")) g->childAlignment = AlignOf(l["align"], c, "layout.align");
        if (l.contains("controlWidth")) g->childControlWidth = Flag(l["controlWidth"], c, "layout.controlWidth");
        if (l.contains("controlHeight")) g->childControlHeight = Flag(l["controlHeight"], c, "layout.controlHeight");
        if (l.contains("expandWidth")) g->childForceExpandWidth = Flag(l["expandWidth"], c, "layout.expandWidth");
        if (l.contains("expandHeight")) g->childForceExpandHeight = Flag(l["expandHeight"], c, "layout.expandHeight");
    }
    if (j.contains("fit")) {
        const json& f = j["fit"];
        CheckKeys(f, {"horizontal", "vertical"}, c, "fit");
        auto& fit = go.AddComponent<ContentSizeFitter>();
        auto mode = [&](const char* k) {
            std::string m = Str(f[k], c, std::string("fit.") + k);
            if (m == "preferred") return ContentSizeFitter::FitMode::PreferredSize;
            if (m == "min") return ContentSizeFitter::FitMode::MinSize;
            if (m == "unconstrained") return ContentSizeFitter::FitMode::Unconstrained;
            c.Fail(std::string("fit.") + k, "expected preferred, min or unconstrained");
        };
        if (f.contains("horizontal")) fit.horizontalFit = mode("horizontal");
        if (f.contains("vertical")) fit.verticalFit = mode("vertical");
    }
    if (j.contains("element")) {
        const json& e = j["element"];
        CheckKeys(
            e,
            {"ignore", "minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth", "flexibleHeight"},
            c, "element");
        auto& le = go.AddComponent<LayoutElement>();
        if (e.contains("ignore")) le.ignoreLayout = Flag(e["ignore"], c, "element.ignore");
        if (e.contains("minWidth")) le.minWidth = Num(e["minWidth"], c, "element.minWidth");
        if (e.contains("minHeight")) le.minHeight = Num(e["minHeight"], c, "element.minHeight");
        if (e.contains("preferredWidth")) le.preferredWidth = Num(e["preferredWidth"], c, "element.preferredWidth");
        if (e.contains("preferredHeight")) le.preferredHeight = Num(e["preferredHeight"], c, "element.preferredHeight");
        if (e.contains("flexibleWidth")) le.flexibleWidth = Num(e["flexibleWidth"], c, "element.flexibleWidth");
        if (e.contains("flexibleHeight")) le.flexibleHeight = Num(e["flexibleHeight"], c, "element.flexibleHeight");
    }
    if (j.contains("group")) {
        const json& g = j["group"];
        CheckKeys(g, {"alpha", "interactable", "blocksRaycasts"}, c, "group");
        auto& cg = go.AddComponent<CanvasGroup>();
        if (g.contains("alpha")) cg.alpha = Num(g["alpha"], c, "group.alpha");
        if (g.contains("interactable")) cg.interactable = Flag(g["interactable"], c, "group.interactable");
        if (g.contains("blocksRaycasts")) cg.blocksRaycasts = Flag(g["blocksRaycasts"], c, "group.blocksRaycasts");
    }
    if (j.contains("mask") && Flag(j["mask"], c, "mask") && !go.GetComponent<RectMask>()) go.AddComponent<RectMask>();

    if (j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) c.Fail("children", "expected a list of elements");
        for (const json& k : kids) BuildElement(scene, k, go, c.path, source, nullptr);
    }

    // Parts named by path exist only now that the children are built.
    if (j.contains("slider")) {
        const json& s = j["slider"];
        CheckKeys(s, {"min", "max", "value", "whole", "interactable", "fill", "handle"}, c, "slider");
        if (!slider) slider = &go.AddComponent<Slider>();
        if (s.contains("fill")) slider->fillRect = &ChildByPath(go, s["fill"], c, "slider.fill");
        if (s.contains("handle")) slider->handleRect = &ChildByPath(go, s["handle"], c, "slider.handle");
        if (s.contains("whole")) slider->wholeNumbers = Flag(s["whole"], c, "slider.whole");
        if (s.contains("min")) slider->SetMinValue(Num(s["min"], c, "slider.min"));
        if (s.contains("max")) slider->SetMaxValue(Num(s["max"], c, "slider.max"));
        if (s.contains("value")) slider->SetValue(Num(s["value"], c, "slider.value"));
        if (s.contains("interactable")) slider->SetInteractable(Flag(s["interactable"], c, "slider.interactable"));
    }
    if (slider) slider->UpdateVisuals();
    if (j.contains("scroll") || scroll) {
        json s = j.contains("scroll") ? j["scroll"] : json::object();
        CheckKeys(s, {"horizontal", "vertical", "content", "movement", "elasticity", "inertia", "deceleration"}, c,
                  "scroll");
        if (!scroll) scroll = &go.AddComponent<ScrollRect>();
        if (s.contains("content")) {
            scroll->content = &ChildByPath(go, s["content"], c, "scroll.content");
        } else if (GameObject* def = go.FindChild("Content")) {
            scroll->content = def->GetComponent<RectTransform>();
        } else {
            c.Fail("scroll.content", "a scroll view needs a content element (a child \"Content\" or scroll.content)");
        }
        if (s.contains("horizontal")) scroll->horizontal = Flag(s["horizontal"], c, "scroll.horizontal");
        if (s.contains("vertical")) scroll->vertical = Flag(s["vertical"], c, "scroll.vertical");
        if (s.contains("movement")) {
            std::string m = Str(s["movement"], c, "scroll.movement");
            if (m == "elastic")
                scroll->movementType = ScrollRect::MovementType::Elastic;
            else if (m == "clamped")
                scroll->movementType = ScrollRect::MovementType::Clamped;
            else if (m == "unrestricted")
                scroll->movementType = ScrollRect::MovementType::Unrestricted;
            else
                c.Fail("scroll.movement", "expected elastic, clamped or unrestricted");
        }
        if (s.contains("elasticity")) scroll->elasticity = Num(s["elasticity"], c, "scroll.elasticity");
        if (s.contains("inertia")) scroll->inertia = Flag(s["inertia"], c, "scroll.inertia");
        if (s.contains("deceleration")) scroll->decelerationRate = Num(s["deceleration"], c, "scroll.deceleration");
    }
    if (j.contains("active")) go.SetActive(Flag(j["active"], c, "active"));
    return go;
}

} // namespace

void UiLayout::RegisterColor(const std::string& name, Color c) { Palette()[name] = c; }

GameObject& UiLayout::Build(GameObject& parent, const std::string& jsonTextOrPath) {
    size_t first = jsonTextOrPath.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && jsonTextOrPath[first] == '{')
        return BuildFromText(parent, jsonTextOrPath, "layout text");
    return BuildFromText(parent, Resources::LoadText(jsonTextOrPath), jsonTextOrPath);
}

GameObject& UiLayout::BuildFromText(GameObject& parent, const std::string& text, const std::string& source) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        // Every error of the JSON library, a number too large for a double (out_of_range) included.
        const std::string at = LocateJsonError(text).Dotted();
        throw Error(source + (at.empty() ? "" : ": at " + at) + ": not valid JSON: " + e.what());
    }
    Scene& scene = parent.scene();
    GameObject* created = nullptr;
    try {
        Scene::Batch batch(scene);
        return BuildElement(scene, j, parent, "", source, &created);
    } catch (const json::exception& e) {
        if (created) scene.Destroy(created);
        throw Error(source + ": " + e.what());
    } catch (...) {
        if (created) scene.Destroy(created);
        throw;
    }
}

UiBinder::UiBinder(GameObject& root, std::string layoutName)
    : root_(root), layout_(layoutName.empty() ? root.name() : std::move(layoutName)) {}

namespace {
void FindAll(GameObject& o, const std::string& name, std::vector<GameObject*>& out) {
    for (GameObject* c : o.children()) {
        if (c->isDestroyed()) continue;
        if (c->name() == name) out.push_back(c);
        FindAll(*c, name, out);
    }
}
} // namespace

bool UiBinder::Has(const std::string& name) const {
    if (name.find('/') != std::string::npos) return root_.FindChild(name) != nullptr;
    std::vector<GameObject*> found;
    FindAll(root_, name, found);
    return !found.empty();
}

GameObject& UiBinder::Element(const std::string& name) const {
    if (name.find('/') != std::string::npos) {
        if (GameObject* o = root_.FindChild(name)) return *o;
        throw Error(layout_ + ": no element \"" + name + "\"");
    }
    std::vector<GameObject*> found;
    FindAll(root_, name, found);
    if (found.empty()) throw Error(layout_ + ": no element \"" + name + "\"");
    if (found.size() > 1)
        throw Error(layout_ + ": element name \"" + name + "\" is used " + std::to_string(found.size()) +
                    " times; bind it by path");
    return *found[0];
}

void UiBinder::MissingComponent(const std::string& name, const char* type) const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> nice(abi::__cxa_demangle(type, nullptr, nullptr, &status), std::free);
    std::string t = status == 0 && nice ? nice.get() : type;
    throw Error(layout_ + ": element \"" + name + "\" has no " + t);
}

} // namespace engine
