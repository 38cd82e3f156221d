// An independent way to find where two cubics cross: both are sampled densely in long double
// (de Casteljau), the chords are crossed with each other (chunks whose boxes miss are skipped)
// and every chord crossing is polished by Newton steps on A(s) - B(u) = 0.
#pragma once

#include "tests/geometry/geomtest.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace geomtest {

struct DenseCross {
    long double tA, tB;
    // |sin| of the angle between the two curves there: small for a near touch.
    long double sinAngle;
};

inline std::vector<DenseCross> DenseCrossings(const Cubic& A, const Cubic& B, int n = 2048)
{
    std::vector<LPoint> pa(n + 1), pb(n + 1);
    for (int i = 0; i <= n; ++i) {
        pa[i] = Eval(A, static_cast<long double>(i) / n);
        pb[i] = Eval(B, static_cast<long double>(i) / n);
    }
    constexpr int kChunk = 32;
    struct Box {
        long double x0, y0, x1, y1;
    };
    const auto boxOf = [](const std::vector<LPoint>& p, int from, int to) {
        Box b{p[from].x, p[from].y, p[from].x, p[from].y};
        for (int i = from + 1; i <= to; ++i) {
            b.x0 = std::min(b.x0, p[i].x);
            b.y0 = std::min(b.y0, p[i].y);
            b.x1 = std::max(b.x1, p[i].x);
            b.y1 = std::max(b.y1, p[i].y);
        }
        return b;
    };
    std::vector<DenseCross> out;
    const auto addCrossing = [&](long double s, long double u) {
        // Newton on A(s) - B(u) = 0.
        for (int k = 0; k < 20; ++k) {
            const LPoint a = Eval(A, s), b = Eval(B, u), da = Deriv(A, s), db = Deriv(B, u);
            const long double fx = a.x - b.x, fy = a.y - b.y;
            const long double det = -da.x * db.y + db.x * da.y;
            if (std::fabs(det) < 1e-30L)
                break;
            s -= (-fx * db.y + db.x * fy) / det;
            u -= (da.x * fy - da.y * fx) / det;
        }
        const LPoint da = Deriv(A, s), db = Deriv(B, u);
        const long double la = std::hypot(da.x, da.y), lb = std::hypot(db.x, db.y);
        const long double sinAngle = la > 0 && lb > 0 ? std::fabs(da.x * db.y - da.y * db.x) / (la * lb) : 0.0L;
        for (const DenseCross& c : out)
            if (std::fabs(c.tA - s) < 1e-7L && std::fabs(c.tB - u) < 1e-7L)
                return;
        out.push_back({s, u, sinAngle});
    };
    for (int ca = 0; ca < n; ca += kChunk) {
        const Box ba = boxOf(pa, ca, ca + kChunk);
        for (int cb = 0; cb < n; cb += kChunk) {
            const Box bb = boxOf(pb, cb, cb + kChunk);
            if (ba.x1 < bb.x0 || bb.x1 < ba.x0 || ba.y1 < bb.y0 || bb.y1 < ba.y0)
                continue;
            for (int i = ca; i < ca + kChunk; ++i) {
                for (int j = cb; j < cb + kChunk; ++j) {
                    const LPoint p = pa[i], r = {pa[i + 1].x - p.x, pa[i + 1].y - p.y};
                    const LPoint q = pb[j], w = {pb[j + 1].x - q.x, pb[j + 1].y - q.y};
                    const long double den = r.x * w.y - r.y * w.x;
                    if (den == 0)
                        continue;
                    const long double qpx = q.x - p.x, qpy = q.y - p.y;
                    const long double s = (qpx * w.y - qpy * w.x) / den;
                    const long double u = (qpx * r.y - qpy * r.x) / den;
                    // Half-open chords, so that a crossing on a shared chord end counts once.
                    const bool sIn = s >= 0 && (s < 1 || (i == n - 1 && s <= 1));
                    const bool uIn = u >= 0 && (u < 1 || (j == n - 1 && u <= 1));
                    if (sIn && uIn)
                        addCrossing((i + s) / n, (j + u) / n);
                }
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const DenseCross& a, const DenseCross& b) { return a.tA < b.tA; });
    return out;
}

} // namespace geomtest
