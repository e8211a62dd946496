// Culling, shading, projection, clipping and sorting of the field's triangles.
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Turns meshes, lines and labels into screen-space triangles and label entries, ordered far to
// near, with triangles grouped by layer first. Begin fixes the camera, light and viewport and
// empties the queues, the Queue calls append to them, and Sort then fills the sorted arrays.
// keys_, blend_ and verts_ grow in step, one key and one flag per three vertices, so the low half
// of a key finds its triangle again. Mesh triangles crossing the near plane or the guard band go
// through ClipFrustum, which reads the scratch arrays QueueMesh has just filled.
void WorldPass::Begin(const Camera& camera, const Lighting& lighting, const Rect& viewport) {
    camera_ = camera;
    light_ = lighting;
    // A zero direction can't be normalised without producing NaN, so light falls straight down
    // instead.
    if (glm::length(light_.direction) < 1e-6f) light_.direction = {0, -1, 0};
    light_.direction = glm::normalize(light_.direction);
    viewport_ = viewport;
    size_ = {viewport.w, viewport.h};
    Clear();
}

void WorldPass::Clear() {
    verts_.clear();
    blend_.clear();
    keys_.clear();
    sortedVerts_.clear();
    sortedBlend_.clear();
    labels_.clear();
}

namespace {
// Layer sits in the top 8 bits, inverted depth in the next 24 and the submission index in the low
// 32, so ascending keys draw lower layers first. Layer 0 at depth 1024 gives 128 and 0x800000.
// Layers outside -128..127 share the end values, as do depths beyond 2048.
uint64_t SortKey(int layer, float depth, size_t index) {
    uint64_t l = uint64_t(std::clamp(layer + 128, 0, 255));
    // Far first: invert the depth, quantised to 24 bits over 0..2048 world units.
    float q = std::clamp(depth / 2048.0f, 0.0f, 1.0f);
    uint64_t d = 0xFFFFFFu - uint64_t(q * float(0xFFFFFF));
    return (l << 56) | (d << 32) | uint64_t(index & 0xFFFFFFFFu);
}
} // namespace

void WorldPass::QueueMesh(const Mesh& fullMesh, const glm::mat4& model, Color color, int layer, bool unlit,
                          RenderStats& stats) {
    // Counted before the early return, so transparent and empty meshes count as submitted but not
    // as culled.
    ++stats.meshesSubmitted;
    if (color.a == 0 || fullMesh.positions.empty()) return;
    // Cull against the view frustum by the bounding sphere.
    glm::vec3 centre = glm::vec3(model * glm::vec4(fullMesh.boundsCenter, 1.0f));
    // The longest axis keeps the sphere around the mesh under uneven scale: axes of 1, 3 and 2
    // turn a radius of 2 into 6.
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    float radius = fullMesh.boundsRadius * scale;
    glm::vec3 vc = camera_.WorldToView(centre);
    float t = std::tan(glm::radians(camera_.fieldOfView) * 0.5f);
    float aspect = size_.x / std::max(1.0f, size_.y);
    float tx = t * aspect;
    // Signed distance from a side plane through the eye; the square root normalises the plane's
    // slope. With tn 1, coord 10 and depth 4 it is 6 / 1.414 = 4.24, so a radius of 4 is outside.
    // Negating the coordinate tests the opposite side.
    auto outside = [&](float coord, float tn) { return (coord - tn * vc.z) / std::sqrt(1 + tn * tn) > radius; };
    if (vc.z + radius < camera_.nearClip || vc.z - radius > camera_.farClip || outside(vc.x, tx) ||
        outside(-vc.x, tx) || outside(vc.y, t) || outside(-vc.y, t)) {
        ++stats.meshesCulled;
        return;
    }
    // Small on screen: the coarse version looks the same and costs a third.
    const float screenRadius = radius * camera_.PixelsPerUnit(std::max(vc.z, camera_.nearClip), size_);
    // Small on screen: a coarser version looks the same (Gouraud shading hides the facets) and costs
    // a fraction.
    const Mesh* pick = &fullMesh;
    // Each limit can step down one level: a radius of 18 pixels steps once and 8 pixels twice, as
    // far as the chain of simpler meshes reaches.
    for (float limit : {24.0f, 11.0f})
        if (pick->simpler && screenRadius < limit) pick = pick->simpler;
    const Mesh& mesh = *pick;

    const glm::mat3 camInv = glm::mat3_cast(glm::conjugate(camera_.rotation));
    const glm::mat3 m3(model);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale; their
    // length is restored per vertex.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(m3));
    const glm::vec3 tr(model[3]);
    const glm::vec3 toLight = -light_.direction;
    const size_t n = mesh.positions.size();
    scratchView_.resize(n);
    scratchScreen_.resize(n);
    scratchColor_.resize(n);
    scratchOut_.resize(n);
    const float sx = size_.x * 0.5f, sy = size_.y * 0.5f;
    const float ox = viewport_.x, oy = viewport_.y;
    // An empty or reversed range turns fog off, which also keeps the division by the range away
    // from zero.
    const bool fog = light_.fogEnd > light_.fogStart;
    const glm::vec3 base = glm::vec3(color.r, color.g, color.b) *
                           (glm::vec3(light_.skyTint.r, light_.skyTint.g, light_.skyTint.b) / 255.0f);
    const glm::vec3 fogC(light_.fogColor.r, light_.fogColor.g, light_.fogColor.b);
    // Object space straight to camera space: one matrix and one offset.
    const glm::mat3 toView = camInv * m3;
    const glm::vec3 viewOffset = camInv * (tr - camera_.position);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 v = toView * mesh.positions[i] + viewOffset;
        scratchView_[i] = v;
        // Outside the near plane or the guard band (twice the view) on each side.
        uint8_t code = 0;
        // One bit per plane, so that whole triangles can be sorted out below with plain AND and
        // OR. The limits must match the planes in ClipFrustum.
        if (v.z < camera_.nearClip) code |= 1;
        if (v.x > 2 * tx * v.z) code |= 2;
        if (v.x < -2 * tx * v.z) code |= 4;
        if (v.y > 2 * t * v.z) code |= 8;
        if (v.y < -2 * t * v.z) code |= 16;
        scratchOut_[i] = code;
        // Vertices at or behind the eye get no screen position and the slot may hold an old one.
        // With nearClip above 1e-4 they carry the near bit, so their triangles go to ClipFrustum,
        // which projects from scratchView_ instead.
        if (v.z > 1e-4f) scratchScreen_[i] = {ox + sx + v.x / (v.z * tx) * sx, oy + sy - v.y / (v.z * t) * sy};
        if (unlit) {
            glm::vec3 c = glm::vec3(color.r, color.g, color.b);
            if (fog) {
                float f = std::clamp((v.z - light_.fogStart) / (light_.fogEnd - light_.fogStart), 0.0f, 1.0f);
                c = c + (fogC - c) * f;
            }
            scratchColor_[i] = uint32_t(c.x) | (uint32_t(c.y) << 8) | (uint32_t(c.z) << 16) | (uint32_t(color.a) << 24);
            continue;
        }
        glm::vec3 nw = glm::normalize(normalMat * mesh.normals[i]);
        // Lambert plus a soft sky term from above and a faint rim so that silhouettes read.
        float lambert = std::max(0.0f, glm::dot(nw, toLight));
        float sky = 0.5f + 0.5f * nw.y;
        glm::vec3 viewN = camInv * nw;
        // View space looks along +z, so a normal facing the camera has z = -1 and no rim. Side-on,
        // edge is 1 and the rim adds 0.18 * 255, about 46; the cube keeps it near the outline,
        // with edge 0.5 adding only about 6.
        float edge = 1.0f - std::clamp(-viewN.z, 0.0f, 1.0f);
        float rim = edge * edge * edge * 0.18f;
        float k = light_.ambient * (0.75f + 0.25f * sky) + light_.diffuse * lambert;
        glm::vec3 c = base * k + glm::vec3(255.0f) * rim;
        if (fog) {
            float f = std::clamp((v.z - light_.fogStart) / (light_.fogEnd - light_.fogStart), 0.0f, 1.0f);
            c = c + (fogC - c) * f;
        }
        // Light and rim can exceed 255, which would spill into the neighbouring channel when
        // packed.
        c = glm::clamp(c, glm::vec3(0.0f), glm::vec3(255.0f));
        // Red is in the low byte and alpha in the high one; the vertex lambda and ClipFrustum's
        // load unpack in this order.
        scratchColor_[i] = uint32_t(c.x) | (uint32_t(c.y) << 8) | (uint32_t(c.z) << 16) | (uint32_t(color.a) << 24);
    }
    const float nearZ = camera_.nearClip;
    const uint8_t blended = color.a < 255 ? 1 : 0;
    auto emit = [&](const Vertex2D& x, const Vertex2D& y, const Vertex2D& z, float depth) {
        // The key takes the index before the push, so it equals this triangle's place in blend_
        // and a third of its place in verts_.
        keys_.push_back(SortKey(layer, depth, keys_.size()));
        blend_.push_back(blended);
        verts_.push_back(x);
        verts_.push_back(y);
        verts_.push_back(z);
    };
    auto vertex = [&](uint16_t idx) {
        uint32_t col = scratchColor_[idx];
        return Vertex2D{scratchScreen_[idx], Color(uint8_t(col), uint8_t(col >> 8), uint8_t(col >> 16), uint8_t(col >> 24))};
    };
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        uint16_t a = mesh.indices[k], b = mesh.indices[k + 1], c = mesh.indices[k + 2];
        const glm::vec3 &va = scratchView_[a], &vb = scratchView_[b], &vcc = scratchView_[c];
        float depth = (va.z + vb.z + vcc.z) * (1.0f / 3.0f);
        uint8_t oa = scratchOut_[a], ob = scratchOut_[b], oc = scratchOut_[c];
        if (oa & ob & oc) continue; // wholly outside one plane
        // Any set bit means that the triangle crosses a plane or might; the others skip the
        // clipper.
        if (oa | ob | oc) {
            // The mean depth can lie behind the near plane, so it is raised to it. All pieces of
            // the cut triangle share this one sort depth.
            ClipFrustum(a, b, c, std::max(depth, nearZ), emit);
            continue;
        }
        const glm::vec2 &pa = scratchScreen_[a], &pb = scratchScreen_[b], &pc = scratchScreen_[c];
        // Back faces wind the other way once projected (screen y grows downwards).
        float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (area <= 0) continue;
        emit(vertex(a), vertex(b), vertex(c), depth);
    }
}

// Relies on scratchView_ and scratchColor_ still holding the mesh that the indices belong to.
// Clipping happens in view space, before the perspective divide.
template <class Emit>
void WorldPass::ClipFrustum(uint16_t a, uint16_t b, uint16_t c, float depth, Emit& emit) {
    // Cut the triangle at the near plane and at a guard band around the screen (ground and board reach
    // behind the camera, and the software rasteriser overflows on huge coordinates): Sutherland-Hodgman
    // over five planes, colours interpolated along the cut edges.
    struct P {
        glm::vec3 v;
        glm::vec4 col;
    };
    auto load = [&](uint16_t i) {
        uint32_t col = scratchColor_[i];
        return P{scratchView_[i], glm::vec4(float(col & 0xFF), float((col >> 8) & 0xFF), float((col >> 16) & 0xFF),
                                            float(col >> 24))};
    };
    const float t = std::tan(glm::radians(camera_.fieldOfView) * 0.5f);
    const float gy = t * 2.0f, gx = t * 2.0f * size_.x / std::max(1.0f, size_.y);
    const float nearZ = camera_.nearClip;
    auto dist = [&](int plane, const glm::vec3& v) {
        switch (plane) {
        case 0: return v.z - nearZ;
        case 1: return gx * v.z - v.x;
        case 2: return gx * v.z + v.x;
        case 3: return gy * v.z - v.y;
        default: return gy * v.z + v.y;
        }
    };
    // Each plane adds at most one corner to a convex polygon, so 3 corners can become 8 after five
    // planes, within the 10 slots.
    P bufA[10] = {load(a), load(b), load(c)}, bufB[10];
    P* in = bufA;
    P* out = bufB;
    int n = 3;
    for (int plane = 0; plane < 5 && n >= 3; ++plane) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const P& cur = in[i];
            const P& nxt = in[(i + 1) % n];
            float dc = dist(plane, cur.v), dn = dist(plane, nxt.v);
            // A corner exactly on the plane counts as inside, matching the strict comparisons that
            // set the outside codes.
            if (dc >= 0) out[m++] = cur;
            if ((dc >= 0) != (dn >= 0) && m < 10) {
                // The signs differ here, so the divisor isn't zero. Distances 3 and -1 give k =
                // 0.75, three quarters of the way to the next corner.
                float k = dc / (dc - dn);
                out[m++] = P{cur.v + (nxt.v - cur.v) * k, cur.col + (nxt.col - cur.col) * k};
            }
        }
        // After the swap the latest polygon is in `in`, also when the loop stops early.
        std::swap(in, out);
        n = m;
    }
    if (n < 3) return;
    Vertex2D sv[10];
    for (int i = 0; i < n; ++i) {
        sv[i].position = camera_.ViewToScreen(in[i].v, size_) + glm::vec2(viewport_.x, viewport_.y);
        sv[i].color = Color(uint8_t(in[i].col.x), uint8_t(in[i].col.y), uint8_t(in[i].col.z), uint8_t(in[i].col.w));
    }
    // Facing from the whole polygon's signed area (its first corners may be nearly collinear).
    float area = 0;
    // Sums twice the signed area, with the same sign convention as the back-face test in
    // QueueMesh.
    for (int i = 0; i < n; ++i) {
        const glm::vec2 &p = sv[i].position, &q = sv[(i + 1) % n].position;
        area += p.x * q.y - q.x * p.y;
    }
    if (area <= 0) return;
    // A fan from the first corner works because the clipped polygon is convex: 5 corners give
    // triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < n; ++i) emit(sv[0], sv[i], sv[i + 1], depth);
}

// Builds a flat strip in screen space, so a line has no back side and isn't culled by facing.
// Width is in world units.
void WorldPass::QueueLine(const glm::vec3& a, const glm::vec3& b, float width, Color color, bool glow, int layer) {
    if (color.a == 0) return;
    glm::vec3 va = camera_.WorldToView(a), vb = camera_.WorldToView(b);
    float nearZ = camera_.nearClip;
    if (va.z < nearZ && vb.z < nearZ) return;
    // Clip the segment at the near plane.
    if (va.z < nearZ) va = vb + (va - vb) * ((vb.z - nearZ) / (vb.z - va.z));
    // At most one end is behind the plane here, since both behind has returned. With nearZ 1 and
    // depths 5 and -3 the factor is 4 / 8, which puts the end at depth 1.
    if (vb.z < nearZ) vb = va + (vb - va) * ((va.z - nearZ) / (va.z - vb.z));
    glm::vec2 sa = camera_.ViewToScreen(va, size_) + glm::vec2(viewport_.x, viewport_.y);
    glm::vec2 sb = camera_.ViewToScreen(vb, size_) + glm::vec2(viewport_.x, viewport_.y);
    glm::vec2 d = sb - sa;
    float len = glm::length(d);
    // A segment seen end-on has no direction on screen; the fixed normal avoids dividing by zero.
    glm::vec2 nrm = len > 1e-4f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0, 1);
    // Half widths are found per end, so the line tapers with distance. The full width is at least
    // one pixel: 0.1 units at 40 pixels per unit is 4 pixels, 2 on each side.
    float wa = std::max(1.0f, width * camera_.PixelsPerUnit(va.z, size_)) * 0.5f;
    float wb = std::max(1.0f, width * camera_.PixelsPerUnit(vb.z, size_)) * 0.5f;
    float depth = (va.z + vb.z) * 0.5f;
    auto band = [&](float ka, float kb, Color inner, Color outer) {
        // A band as two halves so that its edges can fade: outer edge, centre line, outer edge.
        glm::vec2 l0 = sa + nrm * wa * ka, l1 = sb + nrm * wb * kb, r0 = sa - nrm * wa * ka, r1 = sb - nrm * wb * kb;
        const glm::vec2 quads[2][4] = {{l0, l1, sb, sa}, {sa, sb, r1, r0}};
        const Color cols[2][4] = {{outer, outer, inner, inner}, {inner, inner, outer, outer}};
        for (int h = 0; h < 2; ++h)
            for (int tri = 0; tri < 2; ++tri) {
                keys_.push_back(SortKey(layer, depth, keys_.size()));
                // Flagged as blended even for an opaque colour, since the outer edges may be
                // transparent.
                blend_.push_back(1);
                const int ids[2][3] = {{0, 1, 2}, {0, 2, 3}};
                for (int i : ids[tri]) verts_.push_back(Vertex2D{quads[h][i], cols[h][i]});
            }
    };
    if (glow) {
        // The wide halo must be queued before the core: both have the same layer and depth, so the
        // stable sort draws them in this order and the core stays on top.
        band(3.0f, 3.0f, color.WithAlpha(uint8_t(color.a * 0.45f)), color.WithAlpha(0));
        band(1.0f, 1.0f, Color::White().Lerp(color, 0.35f).WithAlpha(color.a), color.WithAlpha(uint8_t(color.a * 0.8f)));
    } else {
        band(1.0f, 1.0f, color, color);
    }
}

// Labels go into their own list and carry no layer. The text is copied, so the caller's view
// needn't outlive the call.
void WorldPass::QueueLabel(std::string_view text, const glm::vec3& world, const TextStyle& style) {
    if (text.empty()) return;
    glm::vec3 s = camera_.WorldToScreen(world, size_);
    if (s.z < camera_.nearClip || s.z > camera_.farClip) return;
    labels_.push_back({std::string(text), glm::vec2(s.x + viewport_.x, s.y + viewport_.y), s.z, style});
}

// Call after the last Queue call and before reading the sorted arrays. verts_ and blend_ stay in
// submission order; only the keys are moved.
void WorldPass::Sort() {
    std::stable_sort(labels_.begin(), labels_.end(), [](const Label& x, const Label& y) { return x.depth > y.depth; });
    sortedVerts_.clear();
    sortedBlend_.clear();
    if (keys_.empty()) return;
    // Radix sort on the layer and depth bits (the upper half); being stable it keeps submission order
    // for equal keys, which is what the low half holds.
    sortTmp_.resize(keys_.size());
    // Lowest byte first: three depth bytes, then the layer byte, which therefore decides over
    // depth.
    for (int pass = 0; pass < 4; ++pass) {
        const int shift = 32 + pass * 8;
        // Counts are stored one slot up, so the running sum turns each slot into its bucket's
        // first position. Two keys with byte 0 and three with byte 1 start at 0 and 2.
        size_t count[257] = {};
        for (uint64_t k : keys_) ++count[((k >> shift) & 0xFF) + 1];
        for (int i = 0; i < 256; ++i) count[i + 1] += count[i];
        for (uint64_t k : keys_) sortTmp_[count[(k >> shift) & 0xFF]++] = k;
        // keys_ holds the newest order after every pass, so the result is there at the end.
        keys_.swap(sortTmp_);
    }
    sortedVerts_.resize(verts_.size());
    sortedBlend_.resize(keys_.size());
    size_t out = 0;
    for (size_t t = 0; t < keys_.size(); ++t) {
        const size_t tri = size_t(keys_[t] & 0xFFFFFFFFu);
        // Each triangle's three vertices move together, keeping their winding and its blend flag
        // at the same triangle number.
        std::memcpy(&sortedVerts_[out], &verts_[tri * 3], sizeof(Vertex2D) * 3);
        sortedBlend_[t] = blend_[tri];
        out += 3;
    }
}

} // namespace engine
