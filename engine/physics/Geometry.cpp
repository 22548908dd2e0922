/*
 * Answers contact and ray questions about spheres, capsules and boxes. The Make functions store a
 * shape together with its world-axis bounds; a sphere is held as a segment of zero length, so it
 * shares the capsule's code. Touch picks a routine by kind: closest points for round shapes,
 * closest points and then least overlap for a round shape against a box, and separating axes for
 * two boxes. RayHit finds the entry point on a shape, and RayBox gives a plain yes or no for a
 * world-axis box. Box axes and ray directions for RayHit have to be unit length, because
 * projections are used directly as distances.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::phys {
namespace {

// Compared with squared lengths, where it stands for a length of 1e-6.
constexpr float kEps = 1e-12f;

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

// Clamps the point's coordinates in the box's own frame. A point inside is not changed by the
// clamp and comes back as itself, up to rounding, so its distance to the box is zero.
Vector3 ClosestOnBox(const Shape& box, const Vector3& p) {
    Vector3 d = p - box.p0;
    Vector3 q = box.p0;
    for (int i = 0; i < 3; ++i) {
        float s = std::clamp(Dot(d, box.axis[i]), -box.half[i], box.half[i]);
        q += box.axis[i] * s;
    }
    return q;
}

float DistSqToBox(const Shape& box, const Vector3& p) {
    Vector3 d = p - ClosestOnBox(box, p);
    return Dot(d, d);
}

// Closest points of two segments (a point is a segment of length zero).
void SegSeg(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        s = t = 0;
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have denom near zero and no single closest pair; s = 0 is as good
            // a start as any, and t is then worked out for it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its segment it is pinned to that end and s is solved again for the end
            // point. For (0,0,0)-(4,0,0) and (2,1,0)-(2,3,0), s is 0.5 and t is -0.5; t becomes 0,
            // s stays 0.5, and the closest points are (2,0,0) and (2,1,0).
            if (t < 0) {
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

// Closest points of a segment and a box. In the box's frame the squared distance along the
// segment is a sum of per-axis quadratics that switch on where the segment crosses a face plane;
// between those crossings it is one quadratic, whose least value is exact.
float SegBox(const Shape& box, const Vector3& a, const Vector3& b, Vector3& onSeg, Vector3& onBox) {
    Vector3 ab = b - a;
    if (Dot(ab, ab) <= kEps) {
        onSeg = a;
        onBox = ClosestOnBox(box, a);
        return glm::length(onSeg - onBox);
    }
    float p[3], q[3];
    Vector3 rel = a - box.p0;
    for (int i = 0; i < 3; ++i) {
        // In the box's frame the segment is p + t * q with t from 0 to 1, and the box is the range
        // -half to half on each axis.
        p[i] = Dot(rel, box.axis[i]);
        q[i] = Dot(ab, box.axis[i]);
    }
    // Room for both ends plus two face planes on each of three axes.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        // An axis the segment does not move along has no crossing, and dividing by q would blow
        // up.
        if (std::fabs(q[i]) < 1e-12f) continue;
        for (float h : {box.half[i], -box.half[i]}) {
            float t = (h - p[i]) / q[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    std::sort(cuts, cuts + n);
    auto f = [&](float t) {
        float sum = 0;
        for (int i = 0; i < 3; ++i) {
            float s = std::fabs(p[i] + t * q[i]) - box.half[i];
            if (s > 0) sum += s * s;
        }
        return sum;
    };
    float bestT = 0, best = f(0);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = cuts[k], t1 = cuts[k + 1];
        if (t1 - t0 <= 0) continue;
        // No face plane is crossed within a stretch, so the side its middle lies on holds for the
        // whole of it.
        float mid = 0.5f * (t0 + t1);
        float A = 0, B = 0;  // the quadratic A t^2 + B t + C on this stretch
        for (int i = 0; i < 3; ++i) {
            float s = p[i] + mid * q[i];
            float h = s > box.half[i] ? box.half[i] : (s < -box.half[i] ? -box.half[i] : 0.0f);
            // Between the two faces the axis adds no distance. The second test keeps a box of zero
            // thickness working, where h is 0 although the point is outside.
            if (h == 0.0f && std::fabs(s) <= box.half[i]) continue;
            A += q[i] * q[i];
            B += 2 * q[i] * (p[i] - h);
        }
        // The lowest point of the quadratic, held inside the stretch. With p = -3, q = 2 and half
        // = 1 on one axis, A is 4 and B is -8, so t is 1, where the segment reaches the face at
        // -1. A near zero means the distance is constant here and t0 will do.
        float t = A > 1e-20f ? std::clamp(-B / (2 * A), t0, t1) : t0;
        float v = f(t);
        if (v < best) {
            best = v;
            bestT = t;
        }
    }
    if (float v = f(1); v < best) {
        best = v;
        bestT = 1;
    }
    onSeg = a + ab * bestT;
    onBox = ClosestOnBox(box, onSeg);
    return std::sqrt(best);
}

Vector3 SafeNormal(const Vector3& v, const Vector3& fallback) {
    float l2 = Dot(v, v);
    return l2 > 1e-16f ? v / std::sqrt(l2) : fallback;
}

// Half the width of the box's shadow on the unit axis l: a cube with half extents 1 seen along
// (0.707, 0.707, 0) gives about 1.414.
float BoxExtentAlong(const Shape& box, const Vector3& l) {
    return box.half.x * std::fabs(Dot(box.axis[0], l)) + box.half.y * std::fabs(Dot(box.axis[1], l)) +
           box.half.z * std::fabs(Dot(box.axis[2], l));
}

bool RoundRound(const Shape& a, const Shape& b, float maxDistance, Contact& out) {
    Vector3 ca, cb;
    SegSeg(a.p0, a.p1, b.p0, b.p1, ca, cb);
    Vector3 d = ca - cb;
    float len2 = Dot(d, d);
    float reach = a.radius + b.radius + maxDistance;
    if (len2 > reach * reach) return false;
    float len = std::sqrt(len2);
    // Cores that coincide have no direction between them, so the push goes up by convention.
    out.normal = len > 1e-8f ? d / len : Vector3{0, 1, 0};
    // Negative while overlapping: two balls of radius 0.5 with centres 0.9 apart give -0.1.
    out.distance = len - a.radius - b.radius;
    Vector3 surfA = ca - out.normal * a.radius, surfB = cb + out.normal * b.radius;
    out.point = (surfA + surfB) * 0.5f;
    return true;
}

// A sphere or capsule against a box; the normal points from the box towards the round shape.
bool RoundBox(const Shape& r, const Shape& box, float maxDistance, Contact& out) {
    Vector3 onSeg, onBox;
    float core = SegBox(box, r.p0, r.p1, onSeg, onBox);
    if (core - r.radius > maxDistance) return false;
    // While the core segment is clear of the box the nearest points give the direction. Closer
    // than this their difference is too short to yield a usable normal.
    if (core > 1e-6f) {
        out.normal = (onSeg - onBox) / core;
        out.distance = core - r.radius;
        out.point = (onBox + (onSeg - out.normal * r.radius)) * 0.5f;
        return true;
    }
    // the core reaches into the box: the least overlap over the box's faces (and, for a capsule,
    // the axes across its segment) tells the way out
    Vector3 axes[6];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = box.axis[i];
    Vector3 seg = r.p1 - r.p0;
    if (Dot(seg, seg) > kEps)
        for (int i = 0; i < 3; ++i) {
            Vector3 c = glm::cross(seg, box.axis[i]);
            // An edge nearly parallel to the segment gives a cross product near zero, which cannot
            // be normalized into a meaningful axis.
            if (Dot(c, c) > 1e-10f) axes[n++] = glm::normalize(c);
        }
    float best = std::numeric_limits<float>::max();
    Vector3 bestN{0, 1, 0};
    Vector3 rc = r.Center();
    for (int i = 0; i < n; ++i) {
        const Vector3& l = axes[i];
        float pa = Dot(r.p0, l), pb = Dot(r.p1, l);
        float rmin = std::min(pa, pb) - r.radius, rmax = std::max(pa, pb) + r.radius;
        float bc = Dot(box.p0, l), be = BoxExtentAlong(box, l);
        float bmin = bc - be, bmax = bc + be;
        // Both shadows are symmetric about their centres, so the shorter way out is always towards
        // the side the round shape's centre is on, which is how the sign of bestN is chosen. A
        // ball of radius 0.5 centred at x = 0.8 in a box of half extent 1 overlaps by 1 - 0.3 =
        // 0.7 and leaves along +x.
        float overlap = std::min(rmax - bmin, bmax - rmin);
        if (overlap < best) {
            best = overlap;
            bestN = Dot(rc - box.p0, l) >= 0 ? l : -l;
        }
    }
    out.normal = bestN;
    out.distance = -best;
    out.point = onSeg;
    return true;
}

bool Inside(const Shape& box, const Vector3& p, float tol) {
    Vector3 d = p - box.p0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(Dot(d, box.axis[i])) > box.half[i] + tol) return false;
    return true;
}

// Separating axis test: three face normals from each box and up to nine edge cross products. The
// axis with the largest gap, or the least overlap when all overlap, supplies the distance and the
// normal.
bool BoxBox(const Shape& a, const Shape& b, float maxDistance, Contact& out) {
    Vector3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = a.axis[i];
    for (int i = 0; i < 3; ++i) axes[n++] = b.axis[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 c = glm::cross(a.axis[i], b.axis[j]);
            if (Dot(c, c) > 1e-8f) axes[n++] = glm::normalize(c);
        }
    Vector3 t = b.p0 - a.p0;
    float bestSep = -std::numeric_limits<float>::max();
    Vector3 bestN{0, 1, 0};
    for (int i = 0; i < n; ++i) {
        const Vector3& l = axes[i];
        float dist = Dot(t, l);
        float sep = std::fabs(dist) - BoxExtentAlong(a, l) - BoxExtentAlong(b, l);
        // One axis with too wide a gap proves the boxes are further apart than maxDistance, so the
        // remaining axes need no look.
        if (sep > maxDistance) return false;
        if (sep > bestSep + 1e-6f) {  // earlier (face) axes win near-ties
            bestSep = sep;
            // t runs from a to b, so the sign is turned to make the normal point from b towards a.
            bestN = dist > 0 ? -l : l;
        }
    }
    out.distance = bestSep;
    out.normal = bestN;
    // the corners of each box inside the other, averaged; else the nearest points
    Vector3 sum{0};
    int count = 0;
    for (int k = 0; k < 2; ++k) {
        const Shape& s = k == 0 ? a : b;
        const Shape& o = k == 0 ? b : a;
        for (int c = 0; c < 8; ++c) {
            // The three low bits of c choose the sign on each axis, which visits all eight
            // corners.
            Vector3 p = s.p0 + s.axis[0] * ((c & 1) ? s.half.x : -s.half.x) +
                        s.axis[1] * ((c & 2) ? s.half.y : -s.half.y) + s.axis[2] * ((c & 4) ? s.half.z : -s.half.z);
            // The tolerance counts corners lying just outside a face, as when one box rests on
            // another.
            if (Inside(o, p, 1e-4f)) {
                sum += p;
                ++count;
            }
        }
    }
    if (count > 0) {
        out.point = sum / static_cast<float>(count);
    } else {
        Vector3 onB = ClosestOnBox(b, a.p0);
        Vector3 onA = ClosestOnBox(a, onB);
        out.point = (onA + onB) * 0.5f;
    }
    return true;
}

// Solves the quadratic with a leading coefficient of 1, which holds only for a unit d. From
// (-3,0,0) along +x at a unit ball on the origin, b is -3, cc is 8 and disc is 1, so t is 2. A ray
// that starts inside or heads away reports no hit.
bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float& t) {
    Vector3 m = o - c;
    float b = Dot(m, d);
    float cc = Dot(m, m) - r * r;
    if (cc < 0) return false;  // starts inside
    if (b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

}  // namespace

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float l2 = Dot(ab, ab);
    // Without this a zero-length segment would divide by zero.
    if (l2 <= kEps) return a;
    return a + ab * std::clamp(Dot(p - a, ab) / l2, 0.0f, 1.0f);
}

Shape MakeSphere(const Vector3& c, float r) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.p0 = s.p1 = c;
    s.radius = r;
    s.lo = c - Vector3(r);
    s.hi = c + Vector3(r);
    return s;
}

Shape MakeCapsule(const Vector3& a, const Vector3& b, float r) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.p0 = a;
    s.p1 = b;
    s.radius = r;
    s.lo = glm::min(a, b) - Vector3(r);
    s.hi = glm::max(a, b) + Vector3(r);
    return s;
}

Shape MakeBox(const Vector3& c, const Vector3 axes[3], const Vector3& half) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.p0 = s.p1 = c;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    s.half = half;
    Vector3 e{0};
    // Each turned axis adds its share to the world box: a cube with half extents 1 turned 45
    // degrees about Y reaches about 1.414 along X and Z.
    for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * half[i];
    s.lo = c - e;
    s.hi = c + e;
    return s;
}

// On success the normal points from b towards a, and the distance is negative for an overlap. On
// false, out has not been written. maxDistance lets shapes that are still apart count as touching,
// up to that gap.
bool Touch(const Shape& a, const Shape& b, float maxDistance, Contact& out) {
    bool aBox = a.kind == ShapeKind::Box, bBox = b.kind == ShapeKind::Box;
    if (!aBox && !bBox) return RoundRound(a, b, maxDistance, out);
    if (aBox && bBox) return BoxBox(a, b, maxDistance, out);
    if (!aBox) return RoundBox(a, b, maxDistance, out);
    if (!RoundBox(b, a, maxDistance, out)) return false;
    // RoundBox ran with the shapes swapped, so its normal points from a to b and has to be turned
    // round.
    out.normal = -out.normal;
    return true;
}

bool RayBox(const Vector3& lo, const Vector3& hi, const Vector3& o, const Vector3& d, float maxDistance) {
    // Starting tmin at 0 makes a ray that begins inside the box count as a hit, unlike in RayHit.
    float tmin = 0, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            // A ray parallel to these two faces stays between them or misses the box altogether.
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (lo[i] - o[i]) * inv, t2 = (hi[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

// A ray that starts inside the shape does not hit it, for all three kinds. Read t and normal only
// after true: the sphere case can write t and still return false when the hit lies beyond
// maxDistance.
bool RayHit(const Shape& s, const Vector3& o, const Vector3& d, float maxDistance, float& t, Vector3& normal) {
    switch (s.kind) {
        case ShapeKind::Sphere: {
            if (!RaySphere(s.p0, s.radius, o, d, t) || t > maxDistance) return false;
            normal = SafeNormal(o + d * t - s.p0, -d);
            return true;
        }
        case ShapeKind::Capsule: {
            Vector3 onAxis = ClosestOnSegment(s.p0, s.p1, o);
            if (Dot(o - onAxis, o - onAxis) < s.radius * s.radius) return false;  // starts inside
            float best = std::numeric_limits<float>::max();
            float ts;
            // The capsule is tried as two end balls and the side of a cylinder, and the nearest
            // entry of the three wins.
            if (RaySphere(s.p0, s.radius, o, d, ts)) best = std::min(best, ts);
            if (RaySphere(s.p1, s.radius, o, d, ts)) best = std::min(best, ts);
            Vector3 ab = s.p1 - s.p0;
            float len = glm::length(ab);
            if (len > 1e-6f) {
                Vector3 u = ab / len;
                Vector3 m = o - s.p0;
                // Taking out the parts along the axis leaves a ray against a circle seen end-on.
                // The direction np is no longer unit length, so the full quadratic is needed.
                Vector3 mp = m - u * Dot(m, u), np = d - u * Dot(d, u);
                float qa = Dot(np, np), qb = 2 * Dot(mp, np), qc = Dot(mp, mp) - s.radius * s.radius;
                float disc = qb * qb - 4 * qa * qc;
                // A ray along the axis has qa near zero and can enter through an end ball alone.
                if (qa > 1e-12f && disc >= 0) {
                    float tc = (-qb - std::sqrt(disc)) / (2 * qa);
                    float along = Dot(m + d * tc, u);
                    // The quadratic describes an endless cylinder, so entries beyond either end of
                    // the segment are dropped.
                    if (tc >= 0 && along >= 0 && along <= len) best = std::min(best, tc);
                }
            }
            if (best > maxDistance) return false;
            t = best;
            Vector3 p = o + d * t;
            normal = SafeNormal(p - ClosestOnSegment(s.p0, s.p1, p), -d);
            return true;
        }
        case ShapeKind::Box: {
            Vector3 lo = o - s.p0;
            float tmin = -std::numeric_limits<float>::max(), tmax = std::numeric_limits<float>::max();
            int entry = -1;
            float sign = 1;
            for (int i = 0; i < 3; ++i) {
                float oi = Dot(lo, s.axis[i]), di = Dot(d, s.axis[i]);
                if (std::fabs(di) < 1e-12f) {
                    if (std::fabs(oi) > s.half[i]) return false;
                    continue;
                }
                float t1 = (-s.half[i] - oi) / di, t2 = (s.half[i] - oi) / di;
                float nearT = std::min(t1, t2), farT = std::max(t1, t2);
                // The ray is inside once it has passed the near face on every axis, so the latest
                // near crossing is the entry and its axis gives the normal. Moving in the positive
                // direction it meets the negative face, hence the sign.
                if (nearT > tmin) {
                    tmin = nearT;
                    entry = i;
                    sign = di > 0 ? -1.0f : 1.0f;
                }
                tmax = std::min(tmax, farT);
            }
            // entry stays -1 when d has no length along any axis. A negative tmin means the box is
            // behind the start or already surrounds it.
            if (entry < 0 || tmin > tmax || tmin < 0 || tmin > maxDistance) return false;
            t = tmin;
            normal = s.axis[entry] * sign;
            return true;
        }
    }
    return false;
}

}  // namespace eng::phys
