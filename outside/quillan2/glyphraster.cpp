#include "outside/quillan2/glyphraster.h"

#include "platform/gdi/dc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The outline is read this many times larger than the DC's logical units, so that coarse
// logical units (a mapping that enlarges) do not round the points the raster is made from.
constexpr short kOutlineMagnify = 16;
// Pieces a Bezier segment is flattened into.
constexpr int kBezierPieces = 16;

struct RasterEdge {
    double x0, y0, x1, y1;  // device pixels, y down
};

// The outline as straight edges in device pixels about the pen, y down.
std::vector<RasterEdge> FlattenOutline(const std::vector<POINT>& points, const std::vector<BYTE>& types, double sx,
                                       double sy)
{
    std::vector<RasterEdge> edges;
    auto at = [&](size_t i, double& x, double& y) {
        x = points[i].x * sx;
        y = -points[i].y * sy;
    };
    double startX = 0, startY = 0, curX = 0, curY = 0;
    auto lineTo = [&](double x, double y) {
        edges.push_back({curX, curY, x, y});
        curX = x;
        curY = y;
    };
    for (size_t i = 0; i < types.size(); ++i) {
        const BYTE t = types[i] & ~PT_CLOSEFIGURE;
        double x, y;
        if (t == PT_MOVETO) {
            if (curX != startX || curY != startY)
                lineTo(startX, startY);
            at(i, startX, startY);
            curX = startX;
            curY = startY;
        } else if (t == PT_BEZIERTO && i + 2 < types.size()) {
            double x1, y1, x2, y2, x3, y3;
            at(i, x1, y1);
            at(i + 1, x2, y2);
            at(i + 2, x3, y3);
            const double x0 = curX, y0 = curY;
            for (int k = 1; k <= kBezierPieces; ++k) {
                const double u = double(k) / kBezierPieces, v = 1 - u;
                lineTo(v * v * v * x0 + 3 * v * v * u * x1 + 3 * v * u * u * x2 + u * u * u * x3,
                       v * v * v * y0 + 3 * v * v * u * y1 + 3 * v * u * u * y2 + u * u * u * y3);
            }
            i += 2;
        } else {
            at(i, x, y);
            lineTo(x, y);
        }
        if (types[i] & PT_CLOSEFIGURE)
            lineTo(startX, startY);
    }
    if (curX != startX || curY != startY)
        lineTo(startX, startY);
    return edges;
}

// The pixels of [left, right) x [top, bottom) whose centres the edges wind around, one byte
// per pixel.
struct Coverage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<BYTE> ink;
    bool At(int x, int y) const { return ink[size_t(y) * size_t(width) + size_t(x)] != 0; }
};

Coverage Rasterise(const std::vector<RasterEdge>& edges)
{
    Coverage c;
    if (edges.empty())
        return c;
    double minX = edges[0].x0, maxX = minX, minY = edges[0].y0, maxY = minY;
    for (const RasterEdge& e : edges) {
        minX = std::min({minX, e.x0, e.x1});
        maxX = std::max({maxX, e.x0, e.x1});
        minY = std::min({minY, e.y0, e.y1});
        maxY = std::max({maxY, e.y0, e.y1});
    }
    c.left = int(std::floor(minX));
    c.top = int(std::floor(minY));
    c.width = int(std::ceil(maxX)) - c.left + 1;
    c.height = int(std::ceil(maxY)) - c.top + 1;
    c.ink.assign(size_t(c.width) * size_t(c.height), 0);
    std::vector<std::pair<double, int>> crossings;
    for (int row = 0; row < c.height; ++row) {
        const double yc = c.top + row + 0.5;
        crossings.clear();
        for (const RasterEdge& e : edges) {
            // Half-open in y, so a vertex shared by two edges counts once.
            if ((e.y0 <= yc) == (e.y1 <= yc))
                continue;
            const double x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            crossings.emplace_back(x, e.y1 > e.y0 ? 1 : -1);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            if (winding == 0)
                continue;
            // Pixels whose centre lies in [this crossing, the next).
            const int from = int(std::ceil(crossings[k].first - 0.5)) - c.left;
            const int to = int(std::ceil(crossings[k + 1].first - 0.5)) - c.left;
            for (int x = std::max(from, 0); x < std::min(to, c.width); ++x)
                c.ink[size_t(row) * size_t(c.width) + size_t(x)] = 1;
        }
    }
    return c;
}

// The logical-to-device scale of the DC along x and y, as magnitudes: a glyph stands upright
// on the device whichever way the mapping's axes run.
void DeviceScale(CDC* pDC, double& sx, double& sy)
{
    constexpr int kProbe = 1 << 16;
    POINT p[3] = {{0, 0}, {kProbe, 0}, {0, kProbe}};
    pDC->LPtoDP(p, 3);
    sx = std::fabs(double(p[1].x - p[0].x)) / kProbe;
    sy = std::fabs(double(p[2].y - p[0].y)) / kProbe;
}

} // namespace

DWORD TarvoGetGlyphOutline(HDC hdc, WORD wCode, UINT uFormat, GLYPHMETRICS* pMetrics, LocalInfo*, DWORD cbBuffer,
                           void* pBuffer)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || uFormat != GGO_BITMAP)
        return GDI_ERROR;
    MAT2 magnify;
    magnify.eM11.value = kOutlineMagnify;
    magnify.eM22.value = kOutlineMagnify;
    GLYPHMETRICS gm;
    const int n = GetTrueTypePathInLP(hdc, wCode, &magnify, &gm, nullptr, nullptr, 0);
    if (n < 0)
        return GDI_ERROR;
    std::vector<POINT> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    const int got = n > 0 ? GetTrueTypePathInLP(hdc, wCode, &magnify, &gm, points.data(), types.data(), n) : 0;
    points.resize(size_t(std::max(got, 0)));
    types.resize(size_t(std::max(got, 0)));
    double sx, sy;
    DeviceScale(pDC, sx, sy);
    const Coverage c = Rasterise(FlattenOutline(points, types, sx / kOutlineMagnify, sy / kOutlineMagnify));
    // The black box: the rows and columns that hold ink.
    int x0 = c.width, x1 = -1, y0 = c.height, y1 = -1;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.At(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    GLYPHMETRICS out;
    out.gmCellIncX = SHORT(std::lround(gm.gmCellIncX * sx));
    if (x1 < 0) {
        if (pMetrics != nullptr)
            *pMetrics = out;
        return 0;
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1, nRowBytes = (w + 7) / 8;
    out.gmBlackBoxX = UINT(w);
    out.gmBlackBoxY = UINT(h);
    out.gmptGlyphOrigin.x = c.left + x0;
    out.gmptGlyphOrigin.y = -(c.top + y0);
    if (pMetrics != nullptr)
        *pMetrics = out;
    const DWORD cbNeeded = DWORD(nRowBytes) * DWORD(h);
    if (pBuffer == nullptr || cbBuffer == 0)
        return cbNeeded;
    if (cbBuffer < cbNeeded)
        return GDI_ERROR;
    auto* pBits = static_cast<BYTE*>(pBuffer);
    std::memset(pBits, 0, cbNeeded);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.At(x0 + x, y0 + y))
                pBits[y * nRowBytes + x / 8] |= BYTE(0x80 >> (x % 8));
    return cbNeeded;
}
