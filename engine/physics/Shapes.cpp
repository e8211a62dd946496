/*
 * Tests pairs of world-space shapes for overlap and casts rays at them. Overlap picks a helper by
 * the two kinds and negates the normal where the helper measured it from b to a, so callers see
 * one convention. A helper that finds no overlap leaves the contact untouched, and a null contact
 * skips the contact work. Raycast handles each kind in its own branch and writes its outputs only
 * on a hit. Bounds are filled in separately by ComputeBounds and are not read by these tests.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Compared with lengths, squared lengths and direction components alike, so the tolerance depends
// on the use: in ClosestSegmentSegment a squared length of 1e-6 makes a segment 0.001 long count
// as a point.
constexpr float kEps = 1e-6f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Clamps the offset from the centre along each box axis. A point inside the box comes back
// unchanged, which RoundBox relies on to notice a core inside the box.
glm::vec3 ClosestOnBox(const WorldShape& b, const glm::vec3& p) {
    glm::vec3 d = p - b.p0;
    glm::vec3 r = b.p0;
    for (int i = 0; i < 3; ++i) r += b.axes[i] * std::clamp(glm::dot(d, b.axes[i]), -b.half[i], b.half[i]);
    return r;
}

// Clips the segment against the box; true with the parameter interval [t0, t1] that lies inside.
bool ClipSegmentToBox(const WorldShape& b, const glm::vec3& p0, const glm::vec3& p1, float& t0, float& t1) {
    // Starts with the whole segment and lets each pair of faces shrink the interval. For a half
    // extent of 1 and a segment from -2 to 2 along that axis, a = 0.25 and c = 0.75.
    t0 = 0;
    t1 = 1;
    glm::vec3 o = p0 - b.p0, d = p1 - p0;
    for (int i = 0; i < 3; ++i) {
        float oi = glm::dot(o, b.axes[i]), di = glm::dot(d, b.axes[i]);
        // Parallel to this pair of faces: dividing by di would blow up, and the segment is either
        // outside them along its whole length or not limited by them.
        if (std::abs(di) < kEps) {
            if (oi < -b.half[i] || oi > b.half[i]) return false;
            continue;
        }
        float a = (-b.half[i] - oi) / di, c = (b.half[i] - oi) / di;
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

// Round shape against a box; the normal points from the box towards the round shape.
bool RoundBox(const WorldShape& r, const WorldShape& b, ContactInfo* out) {
    glm::vec3 p;
    float t0, t1;
    if (ClipSegmentToBox(b, r.p0, r.p1, t0, t1)) {
        // The middle of the part inside the box stands for the whole core. A sphere has a
        // zero-length segment, so this is its centre.
        p = r.p0 + (r.p1 - r.p0) * (0.5f * (t0 + t1));
    } else {
        // Alternating projections between two convex sets converge on their closest points.
        p = geometry::ClosestOnSegment(r.p0, r.p1, b.p0);
        // The cap bounds the cost; the loop usually ends sooner, once a round moves the point by
        // less than kEps.
        for (int i = 0; i < 12; ++i) {
            glm::vec3 next = geometry::ClosestOnSegment(r.p0, r.p1, ClosestOnBox(b, p));
            bool done = glm::dot(next - p, next - p) < kEps * kEps;
            p = next;
            if (done) break;
        }
    }
    glm::vec3 q = ClosestOnBox(b, p);
    glm::vec3 d = p - q;
    float dist2 = glm::dot(d, d);
    // Comparing squares avoids the root on a miss. Exactly touching counts as an overlap, with
    // depth 0.
    if (dist2 > r.radius * r.radius) return false;
    if (!out) return true;
    float dist = std::sqrt(dist2);
    // Below this distance p - q gives no reliable direction, so the normal has to come from a box
    // face instead.
    if (dist > kEps) {
        out->normal = d / dist;
        out->depth = r.radius - dist;
        out->point = q;
        return true;
    }
    // The core is inside the box: leave through the nearest face.
    glm::vec3 local = p - b.p0;
    int best = 0;
    float bestGap = std::numeric_limits<float>::max();
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        float li = glm::dot(local, b.axes[i]);
        // Distance to the nearer of the two faces on this axis. With half extents (1, 2, 1) and a
        // local point (0.7, 0, 0.2) the gaps are 0.3, 2 and 0.8, so the shape leaves through +x.
        float gap = b.half[i] - std::abs(li);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
            sign = li < 0 ? -1.0f : 1.0f;
        }
    }
    out->normal = b.axes[best] * sign;
    // The core must first reach the face and then clear it by the full radius.
    out->depth = r.radius + bestGap;
    out->point = p;
    return true;
}

// Solves for the closest points of the two infinite lines, then clamps the parameters s and t to
// the segments. Segments too short to have a direction are treated as points first, since a and e
// are divisors below.
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           glm::vec3& c1, glm::vec3& c2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            // A denominator near zero means parallel segments, where many pairs are equally close;
            // s = 0 picks one and t follows from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                // Once t is clamped to an end of the second segment, the earlier s no longer
                // matches it, so s is solved again for that end point.
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool RoundRound(const WorldShape& a, const WorldShape& b, ContactInfo* out) {
    return geometry::OverlapRounds({a.p0, a.p1, a.radius}, {b.p0, b.p1, b.radius}, out);
}

// Normal up, from the plane towards the shape.
bool RoundPlane(const WorldShape& r, const WorldShape& pl, ContactInfo* out) {
    return geometry::OverlapRoundPlane({r.p0, r.p1, r.radius}, pl.planeY, out);
}

bool BoxPlane(const WorldShape& b, const WorldShape& pl, ContactInfo* out) {
    glm::vec3 deepest = b.p0;
    // Steps from the centre to the lowest corner by going against each axis that points up and
    // along each that points down. A level box has four equally low corners, and one of them
    // becomes the contact point.
    for (int i = 0; i < 3; ++i) deepest -= b.axes[i] * (b.axes[i].y >= 0 ? b.half[i] : -b.half[i]);
    if (deepest.y > pl.planeY) return false;
    if (out) {
        out->normal = kUp;
        out->depth = pl.planeY - deepest.y;
        out->point = {deepest.x, pl.planeY, deepest.z};
    }
    return true;
}

// Separating axes; the normal points from a to b along the axis of least penetration.
bool BoxBox(const WorldShape& a, const WorldShape& b, ContactInfo* out) {
    glm::vec3 t = b.p0 - a.p0;
    float best = std::numeric_limits<float>::max();
    glm::vec3 bestAxis = kUp;
    // Returns false when the axis separates the boxes, which ends the whole test; otherwise
    // remembers the axis if it has the smallest overlap so far.
    auto test = [&](glm::vec3 axis) {
        float len2 = glm::dot(axis, axis);
        if (len2 < 1e-8f) return true; // parallel edges: covered by the face axes
        axis /= std::sqrt(len2);
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            // Half the length of each box's shadow on the axis. The boxes overlap there when the
            // two halves together reach the distance between the centres.
            ra += a.half[i] * std::abs(glm::dot(a.axes[i], axis));
            rb += b.half[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        float dist = glm::dot(t, axis);
        float overlap = ra + rb - std::abs(dist);
        if (overlap < 0) return false;
        // The strict comparison keeps the earlier axis on a tie, so a face normal wins over an
        // equal edge axis tested later.
        if (overlap < best) {
            best = overlap;
            // t runs from a to b, so a negative distance means the axis points the wrong way for
            // the contact normal.
            bestAxis = dist < 0 ? -axis : axis;
        }
        return true;
    };
    // The three face normals of each box come first, then the nine cross products of their edges;
    // convex boxes that overlap on all of these do intersect.
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i]) || !test(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]))) return false;
    if (out) {
        out->normal = bestAxis;
        out->depth = best;
        // An estimate of the contact: halfway between each box's closest point to the other's
        // centre.
        out->point = 0.5f * (ClosestOnBox(a, b.p0) + ClosestOnBox(b, a.p0));
    }
    return true;
}

// Expects a unit direction, since the quadratic is solved with a leading coefficient of 1. From 5
// units away, straight at a sphere of radius 1: b = -5, cc = 24, disc = 1 and t = 4.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    // Misses when the origin is inside or on the sphere, or when the ray heads away from the
    // centre.
    if (cc <= 0 || b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

} // namespace

void WorldShape::ComputeBounds() {
    switch (kind) {
    case Kind::Round:
        lo = glm::min(p0, p1) - glm::vec3(radius);
        hi = glm::max(p0, p1) + glm::vec3(radius);
        break;
    case Kind::Box: {
        glm::vec3 e{0.0f};
        // Sums what each turned axis adds to the world extents. A box with half extents 1 turned
        // 45 degrees about y reaches about 1.41 in x and z.
        for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * half[i];
        lo = p0 - e;
        hi = p0 + e;
        break;
    }
    case Kind::Plane: {
        float inf = std::numeric_limits<float>::infinity();
        // The solid half space has no limit sideways or downwards, so only the top is finite.
        lo = {-inf, -inf, -inf};
        hi = {inf, planeY, inf};
        break;
    }
    }
}

namespace geometry {

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Too short to divide by its squared length; either end will do as the closest point.
    if (len2 <= kEps * kEps) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

bool OverlapRounds(const Round& a, const Round& b, ContactInfo* out) {
    glm::vec3 ca, cb;
    // Most tests involve a plain sphere: its closest point is its centre.
    if (b.p0 == b.p1) {
        cb = b.p0;
        ca = a.p0 == a.p1 ? a.p0 : ClosestOnSegment(a.p0, a.p1, cb);
    } else if (a.p0 == a.p1) {
        ca = a.p0;
        cb = ClosestOnSegment(b.p0, b.p1, ca);
    } else {
        ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    }
    glm::vec3 d = cb - ca;
    float rs = a.radius + b.radius;
    float dist2 = glm::dot(d, d);
    if (dist2 > rs * rs) return false;
    if (!out) return true;
    float dist = std::sqrt(dist2);
    // Coinciding cores have no direction between them, so up is used to keep the normal a unit
    // vector.
    out->normal = dist > kEps ? d / dist : kUp;
    out->depth = rs - dist;
    // The middle of the overlap. Two radii of 1 with centres 1.5 apart give depth 0.5 and a point
    // 0.75 from a's centre.
    out->point = ca + out->normal * (a.radius - 0.5f * out->depth);
    return true;
}

bool OverlapRoundPlane(const Round& r, float planeY, ContactInfo* out) {
    // The lowest point of a round shape lies under the lower end of its segment, so the other end
    // need not be tested.
    const glm::vec3& low = r.p0.y < r.p1.y ? r.p0 : r.p1;
    float bottom = low.y - r.radius;
    if (bottom > planeY) return false;
    if (out) {
        out->normal = kUp;
        out->depth = planeY - bottom;
        out->point = {low.x, planeY, low.z};
    }
    return true;
}

// A pair of planes matches no branch and reports no overlap.
bool Overlap(const WorldShape& a, const WorldShape& b, ContactInfo* out) {
    using K = WorldShape::Kind;
    bool hit = false;
    bool flip = false; // the helper ran with the normal pointing from b to a
    if (a.kind == K::Round && b.kind == K::Round) {
        hit = RoundRound(a, b, out);
    } else if (a.kind == K::Round && b.kind == K::Box) {
        hit = RoundBox(a, b, out);
        flip = true;
    } else if (a.kind == K::Box && b.kind == K::Round) {
        hit = RoundBox(b, a, out);
    } else if (a.kind == K::Box && b.kind == K::Box) {
        hit = BoxBox(a, b, out);
    } else if (a.kind == K::Plane && b.kind == K::Round) {
        hit = RoundPlane(b, a, out);
    } else if (a.kind == K::Round && b.kind == K::Plane) {
        hit = RoundPlane(a, b, out);
        flip = true;
    } else if (a.kind == K::Plane && b.kind == K::Box) {
        hit = BoxPlane(b, a, out);
    } else if (a.kind == K::Box && b.kind == K::Plane) {
        hit = BoxPlane(a, b, out);
        flip = true;
    }
    if (hit && out && flip) out->normal = -out->normal;
    return hit;
}

bool Raycast(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float maxDistance, float& tOut,
             glm::vec3& normal) {
    switch (s.kind) {
    case WorldShape::Kind::Plane: {
        // Also rules out a zero d.y before the division below.
        if (o.y <= s.planeY || d.y >= 0) return false;
        float t = (s.planeY - o.y) / d.y;
        if (t > maxDistance) return false;
        tOut = t;
        normal = kUp;
        return true;
    }
    case WorldShape::Kind::Box: {
        glm::vec3 lo = o - s.p0;
        // Starting at 0 keeps entries behind the origin from being recorded, and a box wholly
        // behind the ray makes t1 negative, which ends in a miss.
        float t0 = 0, t1 = std::numeric_limits<float>::max();
        int axis = -1;
        float axisSign = 1;
        for (int i = 0; i < 3; ++i) {
            float oi = glm::dot(lo, s.axes[i]), di = glm::dot(d, s.axes[i]);
            if (std::abs(di) < kEps) {
                if (oi < -s.half[i] || oi > s.half[i]) return false;
                continue;
            }
            float a = (-s.half[i] - oi) / di, c = (s.half[i] - oi) / di;
            float sign = -1; // entering through the negative face
            if (a > c) {
                std::swap(a, c);
                sign = 1;
            }
            if (a > t0) {
                t0 = a;
                axis = i;
                axisSign = sign;
            }
            t1 = std::min(t1, c);
            if (t0 > t1) return false;
        }
        if (axis < 0 || t0 > maxDistance) return false; // axis < 0: the origin is inside
        tOut = t0;
        normal = s.axes[axis] * axisSign;
        return true;
    }
    case WorldShape::Kind::Round: {
        glm::vec3 onAxis = ClosestOnSegment(s.p0, s.p1, o);
        // Inside is decided against the whole shape here, because each end sphere alone would not
        // notice an origin in the middle of a capsule.
        if (glm::dot(o - onAxis, o - onAxis) <= s.radius * s.radius) return false;
        float best = std::numeric_limits<float>::max();
        glm::vec3 bestNormal{0.0f};
        float t;
        // A capsule is its two end spheres plus the side between them, and the nearest entry among
        // the three is the hit. For a sphere both ends give the same answer.
        for (const glm::vec3& c : {s.p0, s.p1})
            if (RaySphere(o, d, c, s.radius, t) && t < best) {
                best = t;
                bestNormal = (o + d * t - c) / s.radius;
            }
        glm::vec3 ab = s.p1 - s.p0;
        float len = glm::length(ab);
        if (len > kEps) {
            glm::vec3 u = ab / len, m = o - s.p0;
            // Removing the part along the axis turns the side into a circle test in the plane
            // across it. dp is no longer unit length, hence the division by a.
            glm::vec3 dp = d - u * glm::dot(d, u), mp = m - u * glm::dot(m, u);
            float a = glm::dot(dp, dp), b = glm::dot(mp, dp), c = glm::dot(mp, mp) - s.radius * s.radius;
            float disc = b * b - a * c;
            // A ray parallel to the axis has a near 0 and can enter only through an end sphere.
            if (a > kEps && disc >= 0) {
                t = (-b - std::sqrt(disc)) / a;
                float along = glm::dot(m + d * t, u);
                // The quadratic describes an endless cylinder, so the entry counts only between
                // the two segment ends.
                if (t >= 0 && along >= 0 && along <= len && t < best) {
                    best = t;
                    bestNormal = glm::normalize(m + d * t - u * along);
                }
            }
        }
        if (best > maxDistance) return false;
        tOut = best;
        normal = bestNormal;
        return true;
    }
    }
    return false;
}

} // namespace geometry
} // namespace engine
