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
