// Outlines and their triangles.
#include "engine/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// About 0.8 segments per pixel of radius, within limits: radius 10 gets 12, radius 40 gets 32, and
// from radius 90 on it stays at 72.
int ShapeGeometry::CircleSegments(float radius) { return std::clamp(int(radius * 0.8f), 12, 72); }

void ShapeGeometry::RoundedOutline(const Rect& r, float radius, std::vector<glm::vec2>& out) {
    out.clear();
    // Width and height must not be negative, or the upper bound of the clamp would fall below the
    // lower one.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 0.5f) {
        out = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        return;
    }
    // Radius 20 gives 8 steps, so 9 points a corner and 36 in all.
    int seg = std::clamp(int(radius / 2.5f), 3, 12);
    const glm::vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                                  {r.x + r.w - radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + radius}};
    // Top-right, bottom-right, bottom-left, top-left corners.
    for (int c = 0; c < 4; ++c) {
        float a0 = -float(M_PI) * 0.5f + float(c) * float(M_PI) * 0.5f;
        // Both ends of each quarter turn are included; the straight sides arise between one
        // corner's last point and the next one's first. When the radius is half a side, those two
        // points coincide, which Polygon has to cope with.
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + float(M_PI) * 0.5f * float(i) / float(seg);
            out.push_back(centres[c] + glm::vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
}

void ShapeGeometry::CircleOutline(glm::vec2 centre, float radius, std::vector<glm::vec2>& out) {
    const int seg = CircleSegments(radius);
    out.resize(size_t(seg));
    // The first point is not repeated at the end; users of the outline close it themselves.
    for (int i = 0; i < seg; ++i) {
        float a = 2.0f * float(M_PI) * float(i) / float(seg);
        out[size_t(i)] = centre + glm::vec2(std::cos(a), std::sin(a)) * radius;
    }
}

// Needs a colour for each point. The output lists are cleared first, so fewer than three points
// leave them empty.
void ShapeGeometry::Polygon(const std::vector<glm::vec2>& pts, const std::vector<Color>& colors, float feather,
                            std::vector<Vertex2D>& verts, std::vector<int>& indices) {
    verts.clear();
    indices.clear();
    size_t n = pts.size();
    if (n < 3) return;
    glm::vec2 centre(0.0f);
    glm::vec4 cc(0.0f);
    for (size_t i = 0; i < n; ++i) {
        centre += pts[i];
        cc += glm::vec4(colors[i].r, colors[i].g, colors[i].b, colors[i].a);
    }
    centre /= float(n);
    cc /= float(n);
    verts.push_back({centre, Color(uint8_t(cc.x), uint8_t(cc.y), uint8_t(cc.z), uint8_t(cc.w))});
    for (size_t i = 0; i < n; ++i) verts.push_back({pts[i], colors[i]});
    for (size_t i = 0; i < n; ++i) {
        indices.push_back(0);
        indices.push_back(int(1 + i));
        // The modulo closes the fan: with four points the last triangle is 0, 4, 1.
        indices.push_back(int(1 + (i + 1) % n));
    }
    if (feather <= 0) return;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
        glm::vec2 d = glm::normalize(cur - centre);
        glm::vec2 e1 = cur - prev, e2 = next - cur;
        // Coinciding neighbours have no edge direction to normalize; such a point keeps the
        // direction away from the centre. Otherwise the fringe follows the mean of both edge
        // normals, turned outwards if needed.
        if (glm::length(e1) > 1e-4f && glm::length(e2) > 1e-4f) {
            glm::vec2 n1 = glm::normalize(glm::vec2(e1.y, -e1.x)), n2 = glm::normalize(glm::vec2(e2.y, -e2.x));
            glm::vec2 m = n1 + n2;
            if (glm::length(m) > 1e-4f) {
                m = glm::normalize(m);
                if (glm::dot(m, d) < 0) m = -m;
                d = m;
            }
        }
        // Keeping the colour and dropping only alpha makes the edge fade without darkening.
        verts.push_back({cur + d * feather, colors[i].WithAlpha(0)});
    }
    // Fringe points follow the centre and the outline: for n = 4 the outline is 1 to 4 and the
    // fringe 5 to 8, and the last quad joins 4, 8, 5 and 1.
    int o = int(1 + n);
    for (size_t i = 0; i < n; ++i) {
        int a = int(1 + i), b = int(1 + (i + 1) % n), oa = o + int(i), ob = o + int((i + 1) % n);
        indices.insert(indices.end(), {a, oa, ob, a, ob, b});
    }
}

void ShapeGeometry::Ring(glm::vec2 centre, float radius, float thickness, Color color, std::vector<Vertex2D>& verts,
                         std::vector<int>& indices) {
    // Four circles of vertices: fade out, outer, inner, fade in.
    verts.clear();
    indices.clear();
    const int seg = CircleSegments(radius);
    // Radius 20 and thickness 4 give 20.8, 20, 16 and 15.2; the innermost is held at 0 so that it
    // cannot turn inside out.
    const float radii[4] = {radius + 0.8f, radius, radius - thickness, std::max(0.0f, radius - thickness - 0.8f)};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < seg; ++i) {
            float a = 2.0f * float(M_PI) * float(i) / float(seg);
            Color cc = (k == 0 || k == 3) ? color.WithAlpha(0) : color;
            verts.push_back({centre + glm::vec2(std::cos(a), std::sin(a)) * radii[k], cc});
        }
    // Three bands join the four circles: the middle one is solid, the outer two fade. Circle k
    // starts at vertex k * seg, and the modulo joins the last segment to the first.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < seg; ++i) {
            int a = k * seg + i, b = k * seg + (i + 1) % seg, a2 = a + seg, b2 = b + seg;
            indices.insert(indices.end(), {a, b, b2, a, b2, a2});
        }
}

} // namespace engine
