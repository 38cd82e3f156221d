// The align bar's arithmetic.
#include "Dudoviza/tools/alignsteps.h"

#include <utility>

namespace {

double MidX(const CFRect& r)
{
    return (r.left + r.right) / 2;
}

double MidY(const CFRect& r)
{
    return (r.top + r.bottom) / 2;
}

} // namespace

CFPoint SameCenterOffset(const CFRect& r, const CFRect& ref)
{
    return CFPoint(MidX(ref) - MidX(r), MidY(ref) - MidY(r));
}

CFPoint AlignLeftOffset(const CFRect& r, const CFRect& ref)
{
    return CFPoint(ref.left - r.left, 0.0);
}

CFPoint AlignRightOffset(const CFRect& r, const CFRect& ref)
{
    return CFPoint(ref.right - r.right, 0.0);
}

CFPoint AlignVertCenterOffset(const CFRect& r, const CFRect& ref)
{
    return CFPoint(MidX(ref) - MidX(r), 0.0);
}

CFPoint AlignBottomOffset(const CFRect& r, const CFRect& ref)
{
    // With y upwards, top holds the smaller y, so matching the top fields lines up the lower
    // sides.
    return CFPoint(0.0, ref.top - r.top);
}

CFPoint AlignTopOffset(const CFRect& r, const CFRect& ref)
{
    return CFPoint(0.0, ref.bottom - r.bottom);
}

CFPoint AlignHorzCenterOffset(const CFRect& r, const CFRect& ref)
{
    return CFPoint(0.0, MidY(ref) - MidY(r));
}

CFRect SameExtentRect(const CFRect& r, const CFRect& ref, bool bWidth, bool bHeight)
{
    CFRect out = r;
    if (bWidth) {
        // Both edges are measured from the untouched r, since a midpoint taken from out would move
        // once left had changed. With r from 0 to 10 and a reference width of 4, the result runs
        // from 3 to 7.
        out.left = MidX(r) - ref.Width() / 2;
        out.right = MidX(r) + ref.Width() / 2;
    }
    if (bHeight) {
        out.top = MidY(r) - ref.Height() / 2;
        out.bottom = MidY(r) + ref.Height() / 2;
    }
    return out;
}

std::vector<int> SpaceOrder(const std::vector<double>& centres)
{
    const int n = int(centres.size());
    std::vector<int> order(n);
    // The copy is sorted in step with order, so order[k] stays the input index of the centre now
    // at c[k].
    std::vector<double> c = centres;
    for (int i = 0; i < n; ++i)
        order[i] = i;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Centres 2, 2, 1 give the order 2, 1, 0: the swap over distance reverses the equal
            // pair.
            if (c[j] < c[i]) {
                std::swap(c[i], c[j]);
                std::swap(order[i], order[j]);
            }
        }
    }
    return order;
}

double SpaceTarget(double dFirst, double dLast, int i, int n)
{
    // Needs n of at least 2. From 10 to 40 with n = 4, entries 1 and 2 land on 20 and 30.
    return dFirst + i * (dLast - dFirst) / (n - 1);
}
