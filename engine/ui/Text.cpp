#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Text::Lookup& LookupHook() {
    static Text::Lookup hook;
    return hook;
}
unsigned& LookupGeneration() {
    static unsigned g = 1;
    return g;
}

// Decodes one UTF-8 sequence at i and advances past it; a broken byte counts as one character.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + static_cast<size_t>(len) > s.size()) len = 1;
    uint32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(len);
    return cp;
}

bool IsWide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Cuts the line so that it ends in "…" within the width; `always` adds the dots even when it fits (the
// lines after it were dropped).
std::string Ellipsize(std::string line, float size, bool bold, float width, bool always, float px) {
    static const std::string dots = "\xE2\x80\xA6";
    if (!always && Text::Measure(line, size, bold, px).x <= width) return line;
    while (!line.empty() && Text::Measure(line + dots, size, bold, px).x > width) {
        size_t cut = line.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line.erase(cut);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + dots;
}

} // namespace

void Text::SetLookup(Lookup lookup) {
    LookupHook() = std::move(lookup);
    ++LookupGeneration();
    LayoutRebuilder::MarkChanged();
}

void Text::LookupChanged() {
    ++LookupGeneration();
    LayoutRebuilder::MarkChanged();
}

bool Text::MeasuredByLayout() const {
    const GameObject& o = gameObject();
    if (auto* fit = o.GetComponent<ContentSizeFitter>(); fit && fit->enabled()) return true;
    auto* group = o.parent() ? o.parent()->GetComponent<LayoutGroup>() : nullptr;
    return group && group->enabled();
}

const std::string& Text::text() const {
    Resolve();
    return text_;
}

void Text::SetText(std::string t) {
    key_.clear();
    if (t == text_) return;
    text_ = std::move(t);
    // A counter or a timer changes every few frames: only a text that a group or fitter measures
    // makes the layout run again.
    if (MeasuredByLayout()) LayoutRebuilder::MarkChanged();
}

void Text::SetTextKey(std::string key) {
    std::string before = text_;
    key_ = std::move(key);
    resolvedAt_ = 0;
    Resolve();
    if (text_ != before && MeasuredByLayout()) LayoutRebuilder::MarkChanged();
}

void Text::Resolve() const {
    if (key_.empty() || resolvedAt_ == LookupGeneration()) return;
    resolvedAt_ = LookupGeneration();
    text_ = LookupHook() ? LookupHook()(key_) : key_;
}

glm::vec2 Text::Measure(std::string_view text, float size, bool bold, float pixelScale) {
    if (!(pixelScale > 0)) pixelScale = 1;
    if (Renderer* r = Renderer::Current()) return r->MeasureText(text, size * pixelScale, 0, bold) / pixelScale;
    float w = 0;
    for (size_t i = 0; i < text.size();) w += IsWide(NextCodepoint(text, i)) ? size : 0.55f * size;
    return {w, 1.2f * size};
}

std::vector<std::string> Text::Wrap(std::string_view text, float size, bool bold, float maxWidth, float pixelScale) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (maxWidth <= 0) {
            lines.emplace_back(para);
        } else {
            std::string line, pending;
            auto fits = [&](const std::string& s) { return Measure(s, size, bold, pixelScale).x <= maxWidth; };
            size_t i = 0;
            while (i < para.size()) {
                // Next token: a run of spaces, one wide character, or a word.
                size_t t0 = i;
                uint32_t cp = NextCodepoint(para, i);
                if (cp == ' ') {
                    while (i < para.size() && para[i] == ' ') ++i;
                    if (!line.empty()) pending.assign(para.substr(t0, i - t0));
                    continue;
                }
                if (!IsWide(cp))
                    for (size_t j = i; j < para.size();) {
                        size_t k = j;
                        uint32_t c2 = NextCodepoint(para, k);
                        if (c2 == ' ' || IsWide(c2)) break;
                        i = j = k;
                    }
                std::string token(para.substr(t0, i - t0));
                if (fits(line + pending + token)) {
                    line += pending + token;
                    pending.clear();
                    continue;
                }
                if (!line.empty()) {
                    lines.push_back(line);
                    line.clear();
                    pending.clear();
                    if (fits(token)) {
                        line = token;
                        continue;
                    }
                }
                // A word wider than the whole line breaks between characters.
                for (size_t j = 0; j < token.size();) {
                    size_t k = j;
                    NextCodepoint(token, k);
                    std::string piece = token.substr(j, k - j);
                    if (!line.empty() && !fits(line + piece)) {
                        lines.push_back(line);
                        line.clear();
                    }
                    line += piece;
                    j = k;
                }
            }
            lines.push_back(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Text::LayoutKey Text::Key(glm::vec2 box) const {
    return {text_, fontSize, lineSpacing, bestFitMin, PixelScale(), box, bold, wrap, truncate, bestFit};
}

Text::Layout Text::ComputeLayout() const {
    Resolve();
    RectTransform* rt = rectTransform();
    glm::vec2 box = rt ? rt->size() : glm::vec2(-1.0f);
    LayoutKey key = Key(box);
    if (measurer_ == Renderer::Current() && key == layoutKey_ && !layoutCache_.lines.empty()) return layoutCache_;
    Layout fresh = ComputeLayoutUncached(rt, rt ? box : glm::vec2(0.0f));
    measurer_ = Renderer::Current();
    layoutKey_ = key;
    layoutCache_ = fresh;
    return fresh;
}

float Text::PixelScale() const {
    RectTransform* rt = rectTransform();
    Canvas* c = rt ? rt->canvas() : nullptr;
    return c ? c->scaleFactor() : 1.0f;
}

Text::Layout Text::ComputeLayoutUncached(RectTransform* rt, glm::vec2 box) const {
    const float px = PixelScale();
    // Sizes from data may be zero, negative or not numbers: such a text shows nothing.
    if (!(fontSize > 0) || !std::isfinite(fontSize) || !(lineSpacing > 0) || !std::isfinite(lineSpacing)) return {};
    auto layoutAt = [&](float size) {
        Layout l;
        l.fontSize = size;
        l.lineHeight = 1.2f * size * lineSpacing;
        l.lines = Wrap(text_, size, bold, wrap ? box.x : 0.0f, px);
        return l;
    };
    auto fitsBox = [&](const Layout& l) {
        if (static_cast<float>(l.lines.size()) * l.lineHeight > box.y + 0.01f) return false;
        for (auto& line : l.lines)
            if (Measure(line, l.fontSize, bold, px).x > box.x + 0.01f) return false;
        return true;
    };
    Layout l = layoutAt(fontSize);
    if (bestFit && rt && !fitsBox(l)) {
        // Largest whole size that fits; the smallest allowed when none does.
        float top = std::min(fontSize, 2000.0f);
        float bottom = std::isfinite(bestFitMin) ? std::clamp(bestFitMin, 1.0f, top) : top;
        int lo = static_cast<int>(std::ceil(bottom)), hi = static_cast<int>(top) - 1;
        Layout best = layoutAt(static_cast<float>(lo));
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            Layout m = layoutAt(static_cast<float>(mid));
            if (fitsBox(m)) {
                best = std::move(m);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        l = std::move(best);
    }
    if (truncate && rt) {
        float fit = std::floor((box.y + 0.01f) / l.lineHeight);
        size_t maxLines = fit >= 1 && fit < 1e6f ? static_cast<size_t>(fit) : 1;
        bool cut = l.lines.size() > maxLines;
        if (cut) l.lines.resize(maxLines);
        for (size_t i = 0; i < l.lines.size(); ++i) {
            bool last = i + 1 == l.lines.size();
            if (!wrap || (cut && last)) l.lines[i] = Ellipsize(l.lines[i], l.fontSize, bold, box.x, cut && last, px);
        }
    }
    return l;
}

glm::vec2 Text::PreferredSize() const {
    Resolve();
    RectTransform* rt0 = rectTransform();
    // Only the wrapping width matters for the preferred size.
    LayoutKey key = Key({wrap && rt0 ? rt0->size().x : 0.0f, 0.0f});
    if (measurer_ == Renderer::Current() && key == preferredKey_) return preferredCache_;
    preferredCache_ = PreferredSizeUncached();
    preferredKey_ = key;
    measurer_ = Renderer::Current();
    return preferredCache_;
}

glm::vec2 Text::PreferredSizeUncached() const {
    if (!(fontSize > 0) || !std::isfinite(fontSize) || !(lineSpacing > 0) || !std::isfinite(lineSpacing)) return {0, 0};
    float w = 0;
    const float px = PixelScale();
    for (auto& line : Wrap(text_, fontSize, bold, 0, px)) w = std::max(w, Measure(line, fontSize, bold, px).x);
    RectTransform* rt = rectTransform();
    float width = wrap && rt ? rt->size().x : 0.0f;
    auto lines = Wrap(text_, fontSize, bold, width, px);
    return {w, static_cast<float>(lines.size()) * 1.2f * fontSize * lineSpacing};
}

void Text::Draw(UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = ctx.Final(color_);
    if (c.a == 0 || text().empty()) return;
    Layout l = ComputeLayout();
    UiRect box = rt->rect();
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float block = static_cast<float>(l.lines.size()) * l.lineHeight;
    float top = row == 0 ? box.max().y : row == 1 ? box.center().y + block * 0.5f : box.min.y + block;
    TextStyle style;
    float k = ctx.PixelScale();
    style.size = l.fontSize * k;
    if (!(style.size >= 1)) return; // scaled away (a zoom animation at its start)
    style.color = c;
    style.hAlign = col == 0 ? HAlign::Left : col == 1 ? HAlign::Center : HAlign::Right;
    style.vAlign = VAlign::Middle;
    style.wrap = false;
    style.bold = bold;
    if (outlineColor.w > 0 && outlineWidth > 0) {
        style.outline = ctx.Final(outlineColor);
        style.outlineWidth = std::max(1.0f, outlineWidth * k);
    }
    if (shadowColor.w > 0) style.shadow = ctx.Final(shadowColor);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        float y1 = top - static_cast<float>(i) * l.lineHeight;
        UiRect line{{box.min.x, y1 - l.lineHeight}, {box.size.x, l.lineHeight}};
        ctx.renderer.DrawText(l.lines[i], ctx.ScreenRect(line), style);
    }
}

} // namespace engine
