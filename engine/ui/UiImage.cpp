#include "engine/ui/UiImage.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

void FillQuad(Renderer& r, const UiDrawContext& ctx, const UiRect& local, Color c) {
    std::vector<Vertex2D> v;
    for (glm::vec2 p :
         {local.min, glm::vec2(local.max().x, local.min.y), local.max(), glm::vec2(local.min.x, local.max().y)})
        v.push_back({ui2d::Apply(ctx.toScreen, p), c});
    r.DrawGeometry(v, {0, 1, 2, 0, 2, 3});
}

// A pie from the top centre, clockwise (or counter-clockwise), over `amount` of the full turn.
void FillPie(Renderer& r, const UiDrawContext& ctx, const UiRect& local, float amount, bool reversed, Color c) {
    glm::vec2 centre = local.center(), half = local.size * 0.5f;
    int steps = std::max(3, static_cast<int>(std::ceil(64 * amount)));
    std::vector<Vertex2D> v{{ui2d::Apply(ctx.toScreen, centre), c}};
    std::vector<int> idx;
    const float turn = 6.2831853f * amount * (reversed ? 1.0f : -1.0f);
    for (int i = 0; i <= steps; ++i) {
        float a = 1.5707963f + turn * static_cast<float>(i) / static_cast<float>(steps);
        // Square the circle so that the pie covers the whole rectangle at amount 1.
        glm::vec2 d(std::cos(a), std::sin(a));
        float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        v.push_back({ui2d::Apply(ctx.toScreen, centre + d * k * half), c});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    r.DrawGeometry(v, idx);
}

// The outline of a rounded rectangle in local space, counter-clockwise, the same count for any radius.
std::vector<glm::vec2> RoundedOutline(const UiRect& r, float radius) {
    constexpr int kSteps = 6;
    radius = std::clamp(radius, 0.0f, std::min(r.size.x, r.size.y) * 0.5f);
    const glm::vec2 centres[4] = {{r.max().x - radius, r.min.y + radius},
                                  {r.max().x - radius, r.max().y - radius},
                                  {r.min.x + radius, r.max().y - radius},
                                  {r.min.x + radius, r.min.y + radius}};
    std::vector<glm::vec2> out;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= kSteps; ++i) {
            float a = 1.5707963f * (static_cast<float>(c) - 1 + static_cast<float>(i) / kSteps);
            out.push_back(centres[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    return out;
}

// A filled outline, its colour running from `top` at the rectangle's top to `bottom` at its foot.
void FillOutline(Renderer& r, const UiDrawContext& ctx, const std::vector<glm::vec2>& outline, const UiRect& box,
                 Color top, Color bottom, glm::vec2 screenOffset = glm::vec2(0.0f)) {
    auto colourAt = [&](glm::vec2 p) {
        return box.size.y > 0 ? bottom.Lerp(top, std::clamp((p.y - box.min.y) / box.size.y, 0.0f, 1.0f)) : top;
    };
    std::vector<Vertex2D> v{{ui2d::Apply(ctx.toScreen, box.center()) + screenOffset, colourAt(box.center())}};
    std::vector<int> idx;
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        v.push_back({ui2d::Apply(ctx.toScreen, outline[static_cast<size_t>(i)]) + screenOffset,
                     colourAt(outline[static_cast<size_t>(i)])});
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    r.DrawGeometry(v, idx);
}

// The band between two outlines of the same point count.
void FillRing(Renderer& r, const UiDrawContext& ctx, const std::vector<glm::vec2>& outer,
              const std::vector<glm::vec2>& inner, Color c) {
    std::vector<Vertex2D> v;
    std::vector<int> idx;
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        v.push_back({ui2d::Apply(ctx.toScreen, outer[static_cast<size_t>(i)]), c});
        v.push_back({ui2d::Apply(ctx.toScreen, inner[static_cast<size_t>(i)]), c});
    }
    for (int i = 0; i < n; ++i) {
        int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
        idx.insert(idx.end(), {o0, o1, i1, o0, i1, i0});
    }
    r.DrawGeometry(v, idx);
}

} // namespace

void UiImage::Draw(UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect local = rt->rect();
    if (local.size.x <= 0 || local.size.y <= 0) return;
    Renderer& r = ctx.renderer;
    Color face = ctx.Final(color_);
    if (face.a == 0 && !(type == Type::Sliced && borderColor.w > 0)) return;

    float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    if (type == Type::Filled) {
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360 && amount < 1) {
            FillPie(r, ctx, local, amount, fillReversed, face);
            return;
        }
        // Straight fills: clip the full drawing, so sprites and rounded ends keep their look.
        UiRect part = local;
        int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
        part.size[axis] *= amount;
        if (fillReversed) part.min[axis] = local.max()[axis] - part.size[axis];
        Rect full = ctx.ScreenRect(local), shown = ctx.ScreenRect(part);
        if (amount < 1) r.PushClip(shown);
        if (hasSprite())
            r.DrawSprite(sprite, full, face);
        else if (cornerRadius > 0)
            r.FillRoundedRect(full, cornerRadius * ctx.PixelScale(), face);
        else
            r.FillRect(full, face);
        if (amount < 1) r.PopClip();
        return;
    }

    Rect full = ctx.ScreenRect(local);
    if (hasSprite()) {
        r.DrawSprite(sprite, full, face);
        return;
    }
    if (type == Type::Simple) {
        if (ctx.rotated())
            FillQuad(r, ctx, local, face);
        else
            r.FillRect(full, face);
        return;
    }
    // Sliced: the panel look.
    float k = ctx.PixelScale();
    if (ctx.rotated()) {
        // The renderer's panels stand upright; a turned one is built from triangles in local space.
        Color bottomColour = gradientBottom.w > 0 ? ctx.Final(gradientBottom)
                             : gradientShade < 1  ? face.Scaled(gradientShade)
                                                  : face;
        if (shadowColor.w > 0)
            FillOutline(r, ctx, RoundedOutline(local, cornerRadius), local, ctx.Final(shadowColor),
                        ctx.Final(shadowColor), {0, shadowOffset * k});
        UiRect faceRect = local;
        float lipLocal = std::min(bottomEdge, local.size.y * 0.4f);
        if (lipLocal * k > 0.5f) {
            Color shade = face.Scaled(bottomEdgeShade);
            FillOutline(r, ctx, RoundedOutline(local, cornerRadius), local, shade, shade);
            faceRect.min.y += lipLocal;
            faceRect.size.y -= lipLocal;
        }
        FillOutline(r, ctx, RoundedOutline(faceRect, cornerRadius), faceRect, face, bottomColour);
        if (borderWidth > 0 && borderColor.w > 0) {
            float bw = std::min(borderWidth, std::min(faceRect.size.x, faceRect.size.y) * 0.5f);
            UiRect inner{faceRect.min + glm::vec2(bw), faceRect.size - glm::vec2(2 * bw)};
            FillRing(r, ctx, RoundedOutline(faceRect, cornerRadius),
                     RoundedOutline(inner, std::max(0.0f, cornerRadius - bw)), ctx.Final(borderColor));
        }
        return;
    }
    float radius = cornerRadius * k;
    float lip = std::min(bottomEdge * k, full.h * 0.4f);
    PanelStyle style;
    style.fill = face;
    style.fillBottom = gradientBottom.w > 0 ? ctx.Final(gradientBottom)
                       : gradientShade < 1  ? face.Scaled(gradientShade)
                                            : Color::Clear();
    style.radius = radius;
    style.border = borderColor.w > 0 ? ctx.Final(borderColor) : Color::Clear();
    style.borderWidth = borderWidth * k;
    style.shadow = shadowColor.w > 0 ? ctx.Final(shadowColor) : Color::Clear();
    style.shadowOffset = shadowOffset * k;
    if (lip > 0.5f) {
        Color shade = face.Scaled(bottomEdgeShade);
        PanelStyle base = style;
        base.fill = shade;
        base.fillBottom = Color::Clear();
        r.DrawPanel(full, base);
        style.shadow = Color::Clear();
        r.DrawPanel({full.x, full.y, full.w, full.h - lip}, style);
    } else {
        r.DrawPanel(full, style);
    }
}

} // namespace engine
