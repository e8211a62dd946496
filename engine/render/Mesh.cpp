// Procedural low-poly shapes, each built once.
#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// Builds each shape by appending vertices and index triples to a Builder, then finishing it with
// Done, which fixes the winding and computes the bounds. Winding is decided from the normals, so
// the shape functions may emit triangles in either order but must have their final normals in
// place before Done. Round shapes go through Revolve and Disc, while faceted ones give each face
// its own vertices so that normals are not shared across edges. Builtin builds the shapes on first
// use and links the round ones into chains of coarser versions.
struct Builder {
    Mesh m;
    // Returns the index of the new vertex for use in Tri. Indices are 16 bits, so one mesh can
    // hold at most 65536 vertices. The normal may have any length except zero, which cannot be
    // normalised.
    uint16_t Vertex(glm::vec3 p, glm::vec3 n) {
        m.positions.push_back(p);
        m.normals.push_back(glm::normalize(n));
        return uint16_t(m.positions.size() - 1);
    }
    void Tri(uint16_t a, uint16_t b, uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    /// A flat quad a b c d, counter-clockwise seen from outside.
    void FlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        // The normal follows from the corner order, so corners listed clockwise give an inward
        // normal. Callers that cannot promise the order overwrite the last four normals
        // afterwards.
        glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        uint16_t i = Vertex(a, n), j = Vertex(b, n), k = Vertex(c, n), l = Vertex(d, n);
        Tri(i, j, k);
        Tri(i, k, l);
    }
    void FlatTri(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        // C++ leaves the order of the three Vertex calls open, so the corners may be stored in any
        // order. They still occupy three consecutive slots, which callers rely on when they
        // overwrite the normals, and OrientFaces settles the winding.
        Tri(Vertex(a, n), Vertex(b, n), Vertex(c, n));
    }
    // Ends the build: the mesh is moved out, so the builder must not be used afterwards.
    Mesh Done() {
        m.OrientFaces();
        m.ComputeBounds();
        return std::move(m);
    }
};

/// A ring of points around y at height y with radius r.
glm::vec3 RingPoint(int i, int segments, float r, float y) {
    // i == segments comes round to the angle of i == 0, which closes the ring.
    float a = glm::two_pi<float>() * float(i) / float(segments);
    return {std::cos(a) * r, y, std::sin(a) * r};
}

/// A surface of revolution from a profile of (radius, height, normal radius part, normal y part).
struct ProfilePoint {
    float r, y, nr, ny;
};
// Sweeps the profile around y, one row of vertices per profile point, and joins neighbouring rows
// with two triangles per segment. Normals are taken from the profile, so the shading is smooth in
// both directions. The base offset lets it append to a builder that already holds vertices.
void Revolve(Builder& b, const std::vector<ProfilePoint>& prof, int segments) {
    uint16_t base = uint16_t(b.m.positions.size());
    for (const ProfilePoint& p : prof)
        for (int i = 0; i <= segments; ++i) {
            float a = glm::two_pi<float>() * float(i) / float(segments);
            glm::vec3 dir(std::cos(a), 0, std::sin(a));
            glm::vec3 n = dir * p.nr + glm::vec3(0, p.ny, 0);
            // A profile point without a normal direction would fail to normalise, so it gets
            // straight up or down by the sign of ny.
            if (glm::length(n) < 1e-6f) n = {0, p.ny >= 0 ? 1.0f : -1.0f, 0};
            b.Vertex(dir * p.r + glm::vec3(0, p.y, 0), n);
        }
    // A row has one vertex more than it has segments, because the first column is repeated at the
    // seam.
    int row = segments + 1;
    for (size_t k = 0; k + 1 < prof.size(); ++k)
        for (int i = 0; i < segments; ++i) {
            // a is column i of row k and c is the same column one row further. With 14 segments a
            // row is 15 long, so k = 1 and i = 2 give a = base + 17 and c = base + 32.
            uint16_t a = uint16_t(base + k * row + i), c = uint16_t(a + row);
            // Skip degenerate triangles at the poles.
            if (prof[k].r > 1e-6f) b.Tri(a, uint16_t(a + 1), uint16_t(c + 1));
            // Where the next row has shrunk to a point, c and c + 1 coincide and this triangle has
            // no area. The tolerance is needed because the sine of a float pi is tiny but not
            // exactly zero.
            if (prof[k + 1].r > 1e-6f) b.Tri(a, uint16_t(c + 1), c);
        }
}

// A fan around a centre vertex. It adds its own rim instead of reusing that of a side wall, so a
// cap keeps its flat normal and the edge looks sharp. The fan is wound the same way for both
// values of up; OrientFaces turns the upward one.
void Disc(Builder& b, float y, float r, int segments, bool up) {
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    uint16_t c = b.Vertex({0, y, 0}, n);
    uint16_t first = uint16_t(b.m.positions.size());
    for (int i = 0; i <= segments; ++i) b.Vertex(RingPoint(i, segments, r, y), n);
    for (int i = 0; i < segments; ++i) b.Tri(c, uint16_t(first + i), uint16_t(first + i + 1));
}

} // namespace

void Mesh::OrientFaces() {
    // One winding rule for every shape: cross(b - a, c - a) points along the outward normals, so the
    // renderer culls back faces from the projected winding alone.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        glm::vec3 a = positions[indices[t]], b = positions[indices[t + 1]],
                  c = positions[indices[t + 2]];
        // Only the sign of the dot product matters, so the sum of the three normals serves without
        // being averaged.
        glm::vec3 n = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
        // Exchanging two corners reverses the cross product. A triangle without area gives zero
        // and stays as it is.
        if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(indices[t + 1], indices[t + 2]);
    }
}

void Mesh::ComputeBounds() {
    // An empty mesh gets a zero sphere here, since the code below reads positions[0].
    if (positions.empty()) {
        boundsCenter = glm::vec3(0.0f);
        boundsRadius = 0;
        return;
    }
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The centre of the bounding box, not of the smallest possible sphere; the radius then reaches
    // the farthest vertex. For the unit box that is the origin and sqrt(0.75), about 0.866.
    boundsCenter = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const glm::vec3& p : positions) {
        glm::vec3 d = p - boundsCenter;
        r2 = std::max(r2, glm::dot(d, d));
    }
    boundsRadius = std::sqrt(r2);
}

Mesh Mesh::MakeBox() {
    Builder b;
    const float h = 0.5f;
    glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                      {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    b.FlatQuad(p[0], p[1], p[2], p[3]); // -z
    b.FlatQuad(p[5], p[4], p[7], p[6]); // +z
    b.FlatQuad(p[4], p[0], p[3], p[7]); // -x
    b.FlatQuad(p[1], p[5], p[6], p[2]); // +x
    b.FlatQuad(p[3], p[2], p[6], p[7]); // +y
    b.FlatQuad(p[4], p[5], p[1], p[0]); // -y
    // Outward normals regardless of winding.
    for (size_t i = 0; i < b.m.positions.size(); i += 4) {
        // Opposite corners average to the face centre, which for a unit box is half the outward
        // normal. The first face has its centre at (0, 0, -0.5) and gets (0, 0, -1), although its
        // corner order gave +z.
        glm::vec3 c = (b.m.positions[i] + b.m.positions[i + 2]) * 0.5f;
        glm::vec3 n = glm::round(c * 2.0f);
        for (size_t k = 0; k < 4; ++k) b.m.normals[i + k] = n;
    }
    return b.Done();
}

Mesh Mesh::MakeSphere(int segments, int rings) {
    Builder b;
    std::vector<ProfilePoint> prof;
    for (int k = 0; k <= rings; ++k) {
        float a = glm::pi<float>() * float(k) / float(rings); // 0 at the bottom pole
        float s = std::sin(a), c = -std::cos(a);
        // On a sphere around the origin the normal is the position divided by the radius, so the
        // same sine and cosine serve for both. With 8 rings, k = 4 is the equator: radius 0.5,
        // height 0, normal horizontal.
        prof.push_back({0.5f * s, 0.5f * c, s, c});
    }
    Revolve(b, prof, segments);
    return b.Done();
}

Mesh Mesh::MakeCylinder(int segments) {
    Builder b;
    // Two rows with horizontal normals make the wall; the caps bring separate vertices with
    // vertical normals.
    Revolve(b, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
    Disc(b, 0.5f, 0.5f, segments, true);
    Disc(b, -0.5f, 0.5f, segments, false);
    return b.Done();
}

Mesh Mesh::MakeCone(int segments) {
    Builder b;
    // Side normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
    Revolve(b, {{0.5f, -0.5f, 0.894f, 0.447f}, {0.0f, 0.5f, 0.894f, 0.447f}}, segments);
    // Only the base needs a cap. The tip is a whole row of vertices at one point, each with the
    // normal of its own direction, so the side stays smooth up to the top.
    Disc(b, -0.5f, 0.5f, segments, false);
    return b.Done();
}

Mesh Mesh::MakeCapsule(int segments, int rings) {
    Builder b;
    // half is the distance from the middle to each hemisphere's centre, so the total height is 2 *
    // (0.25 + 0.25) = 1.
    const float r = 0.25f, half = 0.5f - r;
    std::vector<ProfilePoint> prof;
    for (int k = 0; k <= rings; ++k) { // bottom hemisphere
        float a = glm::half_pi<float>() * float(k) / float(rings);
        float s = std::sin(a), c = -std::cos(a);
        prof.push_back({r * s, -half + r * c, s, c});
    }
    for (int k = 0; k <= rings; ++k) { // top hemisphere
        float a = glm::half_pi<float>() + glm::half_pi<float>() * float(k) / float(rings);
        float s = std::sin(a), c = -std::cos(a);
        prof.push_back({r * s, half + r * c, s, c});
    }
    // Both hemispheres include their equator row, at y = -0.25 and y = 0.25. Revolve joins these
    // two like any other rows, and that strip is the straight cylinder part.
    Revolve(b, prof, segments);
    return b.Done();
}

Mesh Mesh::MakePlane() {
    // A grid rather than two triangles: lighting and fog are computed per vertex.
    Builder b;
    const int n = 12;
    glm::vec3 up(0, 1, 0);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) b.Vertex({float(i) / n - 0.5f, 0, float(j) / n - 0.5f}, up);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Rows are n + 1 = 13 vertices long, so j = 1 and i = 2 give a = 15 and c = 28. The
            // whole grid has 169 vertices and 288 triangles.
            uint16_t a = uint16_t(j * (n + 1) + i), c = uint16_t(a + n + 1);
            b.Tri(a, uint16_t(a + 1), uint16_t(c + 1));
            b.Tri(a, uint16_t(c + 1), c);
        }
    return b.Done();
}

Mesh Mesh::MakePyramid() {
    Builder b;
    glm::vec3 top(0, 0.5f, 0);
    glm::vec3 q[4] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    // The sides must come before the base: the loops below count on vertices 0 to 11 being sides
    // and 12 to 15 the base.
    for (int i = 0; i < 4; ++i) b.FlatTri(q[i], q[(i + 1) % 4], top);
    b.FlatQuad(q[3], q[2], q[1], q[0]);
    for (size_t i = 0; i < b.m.positions.size(); i += 3) {
        // Stops before the base, whose four vertices do not divide into threes; going on would
        // also read past the end at i = 15.
        if (i >= 12) break;
        glm::vec3 c = (b.m.positions[i] + b.m.positions[i + 1] + b.m.positions[i + 2]) / 3.0f;
        // The centroid gives the horizontal direction and 0.25 the upward tilt. The first side has
        // its centroid at z = -1/3, which yields (0, 0.6, -0.8).
        glm::vec3 n = glm::normalize(glm::vec3(c.x, 0.25f, c.z));
        for (size_t k = 0; k < 3; ++k) b.m.normals[i + k] = n;
    }
    for (size_t i = 12; i < b.m.normals.size(); ++i) b.m.normals[i] = {0, -1, 0};
    return b.Done();
}

Mesh Mesh::MakeGem() {
    Builder b;
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        glm::vec3 a = RingPoint(i, n, 0.5f, 0), c = RingPoint(i + 1, n, 0.5f, 0);
        // Each of the six ring segments gets one facet towards the upper tip and one towards the
        // lower, 12 in all. They share no vertices, so each is shaded flat.
        for (float tip : {0.5f, -0.5f}) {
            glm::vec3 t(0, tip, 0);
            glm::vec3 mid = (a + c + t) / 3.0f;
            glm::vec3 nn = glm::normalize(glm::vec3(mid.x, mid.y * 0.6f, mid.z));
            b.Tri(b.Vertex(a, nn), b.Vertex(c, nn), b.Vertex(t, nn));
        }
    }
    return b.Done();
}

Mesh Mesh::MakeTorus(int segments, int sides) {
    Builder b;
    const float R = 0.4f, r = 0.1f;
    for (int i = 0; i <= segments; ++i) {
        float u = glm::two_pi<float>() * float(i) / float(segments);
        glm::vec3 dir(std::cos(u), 0, std::sin(u));
        for (int j = 0; j <= sides; ++j) {
            float v = glm::two_pi<float>() * float(j) / float(sides);
            glm::vec3 n = dir * std::cos(v) + glm::vec3(0, std::sin(v), 0);
            // n points away from the centre line of the tube, so it is both the offset from that
            // line and the normal. The ring reaches R + r = 0.5 outwards and leaves a hole of
            // radius 0.3.
            b.Vertex(dir * R + n * r, n);
        }
    }
    int row = sides + 1;
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            // i steps around the ring and j around the tube. Both directions repeat their first
            // vertex at the end, so neither needs a wrap-around in the index.
            uint16_t a = uint16_t(i * row + j), c = uint16_t(a + row);
            b.Tri(a, uint16_t(a + 1), uint16_t(c + 1));
            b.Tri(a, uint16_t(c + 1), c);
        }
    return b.Done();
}

Mesh Mesh::MakeRoundedBox(float bevel) {
    // A box with chamfered edges and corners: every face shrunk by the bevel, joined by slanted strips.
    Builder b;
    // h is where the faces lie and i is how far they extend sideways: a bevel of 0.12 gives 0.38.
    // The bevel has to stay between 0 and 0.5, or the faces turn inside out.
    const float h = 0.5f, i = 0.5f - bevel;
    auto P = [](glm::vec3 axisN, glm::vec3 u, glm::vec3 v, float d, float su, float sv) {
        return axisN * d + u * su + v * sv;
    };
    // Each row is a normal followed by two tangents whose cross product is that normal.
    const glm::vec3 axes[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (auto& ax : axes) {
        glm::vec3 n = ax[0], u = ax[1], v = ax[2];
        b.FlatQuad(P(n, u, v, h, -i, -i), P(n, u, v, h, i, -i), P(n, u, v, h, i, i), P(n, u, v, h, -i, i));
        size_t s = b.m.normals.size() - 4;
        for (size_t k = 0; k < 4; ++k) b.m.normals[s + k] = n;
    }
    // Edge strips: for each pair of adjacent faces.
    for (int a = 0; a < 3; ++a)
        for (int c = a + 1; c < 3; ++c)
            for (float sa : {-1.0f, 1.0f})
                for (float sc : {-1.0f, 1.0f}) {
                    glm::vec3 na(0), nc(0), t(0);
                    na[a] = sa;
                    nc[c] = sc;
                    // The three axis numbers add up to 3, so this is the axis the edge runs along:
                    // a = 0 and c = 2 leave 1, the y axis.
                    t[3 - a - c] = 1;
                    // p0 and p1 lie on the border of face na, p2 and p3 on that of face nc, so the
                    // strip closes the gap exactly. For +x and +y with the default bevel it runs
                    // from (0.5, 0.38) to (0.38, 0.5).
                    glm::vec3 p0 = na * h + nc * i - t * i, p1 = na * h + nc * i + t * i;
                    glm::vec3 p2 = na * i + nc * h + t * i, p3 = na * i + nc * h - t * i;
                    b.FlatQuad(p0, p1, p2, p3);
                    size_t s = b.m.normals.size() - 4;
                    // The corner order faces outwards for some sign combinations and inwards for
                    // others, so the normal is set from the two faces instead.
                    for (size_t k = 0; k < 4; ++k) b.m.normals[s + k] = glm::normalize(na + nc);
                }
    // Corner triangles.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                // One point from each of the three faces meeting at this corner, which fills the
                // hole left between the edge strips.
                glm::vec3 a(sx * h, sy * i, sz * i), c(sx * i, sy * h, sz * i), d(sx * i, sy * i, sz * h);
                b.FlatTri(a, c, d);
                size_t s = b.m.normals.size() - 3;
                for (size_t k = 0; k < 3; ++k) b.m.normals[s + k] = glm::normalize(glm::vec3(sx, sy, sz));
            }
    return b.Done();
}

Mesh Mesh::MakeDisc(int segments) {
    Builder b;
    Disc(b, 0, 0.5f, segments, true);
    return b.Done();
}

const Mesh& Mesh::Builtin(MeshKind kind) {
    // Three levels of detail for the round shapes; the flat-faced ones need none.
    struct Set {
        // Indexed by the value of MeshKind, so the three lists must follow the order of the enum.
        // A new kind needs an entry in each and a larger array size.
        std::array<Mesh, 11> full, coarse, tiny;
        Set()
            : full{MakeBox(),   MakeSphere(),  MakeCylinder(), MakeCone(),  MakeCapsule(),    MakePlane(),
                   MakePyramid(), MakeGem(),   MakeTorus(),    MakeRoundedBox(), MakeDisc()},
              coarse{MakeBox(),     MakeSphere(10, 5), MakeCylinder(10), MakeCone(10), MakeCapsule(10, 2), MakePlane(),
                     MakePyramid(), MakeGem(),        MakeTorus(10, 5), MakeBox(),   MakeDisc(10)},
              tiny{MakeBox(),     MakeSphere(6, 3), MakeCylinder(6), MakeCone(6), MakeCapsule(6, 1), MakePlane(),
                   MakePyramid(), MakeGem(),        MakeTorus(6, 4),  MakeBox(),  MakeDisc(6)} {
            for (MeshKind k : {MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Cone, MeshKind::Capsule, MeshKind::Torus,
                               MeshKind::RoundedBox, MeshKind::Disc}) {
                // These pointers lead into this same object, so a Set must not be copied or moved;
                // the static below is built in place and stays there.
                full[size_t(k)].simpler = &coarse[size_t(k)];
                // The coarse rounded box is already a plain box, so its chain ends there. A sphere
                // goes from 196 triangles to 80 and then 24.
                if (k != MeshKind::RoundedBox) coarse[size_t(k)].simpler = &tiny[size_t(k)];
            }
        }
    };
    static const Set set;
    size_t i = size_t(kind);
    // A value outside the enum falls back to the box.
    return set.full[i < set.full.size() ? i : 0];
}

} // namespace engine
