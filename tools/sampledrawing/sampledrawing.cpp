/*
 * Fills a new document with a drawing, either a fixed set of items or random paths. Both builders
 * begin with StartDrawing, which sets the paper and hangs one drawing with a layer in the
 * document, and only then read the page size from that paper. Items are made with new and handed
 * to the drawing, and nothing here deletes them. The random builder takes its choices from one
 * seeded generator, so an added or removed draw changes whatever comes after it.
 */
#include "tools/sampledrawing/sampledrawing.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"

#include <random>

namespace sampledrawing {

namespace {

// Turns the paper's width and height into points, the unit of the coordinates below; an A4 page is
// about 595 by 842.
constexpr double kPointsPerInch = 72.0;
// Fill kinds of CFillStruct.
constexpr int kFillEvenOdd = 1;

// A new A4 document with one drawing and its first layer, as New makes it.
CAllLayer* StartDrawing(COrvantaDoc& doc)
{
    // The name and the orientation are set before SetSizeByName, and the builders read m_dWidth
    // and m_dHeight only after it.
    doc.m_PaperSize.m_strName = "A4";
    doc.m_PaperSize.m_bLandscape = 0;
    doc.m_PaperSize.SetSizeByName();
    auto* pAll = new CAllLayer;
    pAll->m_pDoc = &doc;
    pAll->AddLayer(kFirstLayerName);
    // The list, m_pAllLayer and the caller get the same pointer, so whatever a builder adds later
    // is in the document.
    doc.m_AllLayerList.AddTail(pAll);
    doc.m_pAllLayer = pAll;
    return pAll;
}

// The type and the direction must agree, and nothing here checks it: 0 goes with (1, 0) for a
// horizontal line, 1 with (0, 1) for a vertical one.
void AddGuideLine(COrvantaDoc& doc, short nType, CFPoint origin, CFVector direction)
{
    auto* pGuide = new GUIDELINE;
    pGuide->m_nType = nType;
    pGuide->m_ptOrigin = origin;
    pGuide->m_vDirection = direction;
    doc.m_LocateTool.m_GuideLineList.AddTail(pGuide);
}

// Four Bezier arches from x to x + width, by turns on the positive and the negative side of y. The
// control points lie at the full height, so the curve itself reaches only three quarters of it: 30
// for a height of 40.
CPolyLine* Wave(double x, double y, double width, double height)
{
    auto* pPath = new CPolyLine;
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
    for (int i = 0; i < 4; ++i) {
        // With a width of 480, the second arch starts at x + 120, has its control points at x +
        // 160 and x + 200 and ends at x + 240.
        const double x0 = x + width * i / 4;
        const double sign = (i % 2 == 0) ? 1.0 : -1.0;
        // Each arch adds three points, two control points and the end; its start is the last point
        // already in the list, so the order matters.
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(x0 + width / 12, y + sign * height), PL_BEZIERTO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(x0 + width / 6, y + sign * height), PL_BEZIERTO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(x0 + width / 4, y), PL_BEZIERTO));
    }
    return pPath;
}

CPolyLine* Star(CFPoint centre, double radius)
{
    auto* pPath = new CPolyLine;
    // The tips lie on a circle of radius 1 and are listed by steps of 144 degrees, not from
    // neighbour to neighbour, so that the lines between them cross and form the star.
    const CFPoint tips[5] = {{0, 1}, {0.588, -0.809}, {-0.951, 0.309}, {0.951, 0.309}, {-0.588, -0.809}};
    for (int i = 0; i < 5; ++i) {
        const CFPoint p(centre.x + radius * tips[i].x, centre.y + radius * tips[i].y);
        pPath->m_PointList.AddTail(CPLPoint(p, i == 0 ? PL_MOVETO : PL_LINETO));
    }
    // The closing point repeats the first tip, (0, 1) scaled by the radius; if the first entry of
    // the table changes, this must change with it.
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(centre.x, centre.y + radius), PL_CLOSEFIGURE));
    // The outline runs twice round the pentagon in the middle, so the even-odd rule leaves it
    // empty where the winding rule would fill it.
    pPath->m_FillStruct.m_nKind = kFillEvenOdd;
    SetColorRGB(&pPath->m_FillStruct.m_Color, "Gold", 240, 200, 40);
    return pPath;
}

} // namespace

// Coordinates are derived from the page size where an item should follow the paper; the three
// grouped rectangles have fixed places near the origin, and the selection rectangle below has to
// match them.
void BuildShowcase(COrvantaDoc& doc)
{
    CAllLayer* pAll = StartDrawing(doc);
    const double w = doc.m_PaperSize.m_dWidth * kPointsPerInch;
    const double h = doc.m_PaperSize.m_dHeight * kPointsPerInch;
    // Leaves a margin of 36 points, half an inch, on each side.
    pAll->AddItem(new CRectangle(CFPoint(36, 36), CFPoint(w - 36, h - 36), 0));
    pAll->AddItem(new CLine(CFPoint(36, h / 2), CFPoint(w - 36, h / 2)));
    auto* pThick = new CCircle(CFPoint(w / 4, h * 3 / 4), 60);
    pThick->m_LineCharacter.m_dWidth = 4.0;
    SetColorRGB(&pThick->m_LineCharacter.m_Color, "Blue", 0, 0, 200);
    pAll->AddItem(pThick);
    pAll->AddItem(new CEllipse(CFPoint(w * 3 / 4, h * 3 / 4), CFPoint(w * 3 / 4 + 90, h * 3 / 4), 50));

    // The front layer: a wave, a filled star and a group of three rectangles.
    pAll->m_pCurLayer = pAll->AddLayer("Front");
    // AddLayer's result has just been made the current layer, so the items from here on go in
    // front of those above.
    pAll->AddItem(Wave(72, h / 4, w - 144, 40));
    pAll->AddItem(Star(CFPoint(w / 2, h * 3 / 4), 80));
    for (int i = 0; i < 3; ++i)
        pAll->AddItem(new CRectangle(CFPoint(100 + 40 * i, 100), CFPoint(130 + 40 * i, 160), 4));
    // Group works on the selection, so it is emptied first to keep anything else out of the group.
    pAll->ClearSelection();
    // The three rectangles span x 100 to 210 and y 100 to 160, so this area encloses them with at
    // least 10 points to spare. On A4 the wave comes down only to about 180, above the area's top
    // at 170.
    pAll->SelectInRect(CFRect(90, 90, 230, 170));
    pAll->Group(nullptr);
    // The finished drawing is left with nothing selected.
    pAll->ClearSelection();

    AddGuideLine(doc, 0, CFPoint(0, h / 3), CFVector(1, 0));
    AddGuideLine(doc, 1, CFPoint(w / 3, 0), CFVector(0, 1));
}

// Each path is a start point followed by two to six segments. With nPaths at 0 the document still
// gets its paper, drawing and first layer, only no items.
void BuildRandomPaths(COrvantaDoc& doc, int nPaths, unsigned nSeed, double dExtent)
{
    CAllLayer* pAll = StartDrawing(doc);
    const double w = doc.m_PaperSize.m_dWidth * kPointsPerInch;
    const double h = doc.m_PaperSize.m_dHeight * kPointsPerInch;
    // An extent of 0, a negative one, or one not smaller than both page sides counts as none: on
    // A4 an extent of 50 makes small figures, while 600 exceeds the width of 595 and lets the
    // points fall anywhere.
    const bool bSmall = dExtent > 0.0 && dExtent < w && dExtent < h;
    std::mt19937 random(nSeed);
    // The corner stays an extent away from the far edges, so that corner plus offset cannot leave
    // the page: at a width of 595 and an extent of 50 it goes up to 545.
    std::uniform_real_distribution<double> x(0.0, bSmall ? w - dExtent : w);
    std::uniform_real_distribution<double> y(0.0, bSmall ? h - dExtent : h);
    // Without an extent this range is empty and next never draws from it.
    std::uniform_real_distribution<double> offset(0.0, bSmall ? dExtent : 0.0);
    std::uniform_int_distribution<int> segments(2, 6);
    std::bernoulli_distribution curved(0.5);
    for (int n = 0; n < nPaths; ++n) {
        // A small figure's points are offsets from its corner; a large one's are anywhere.
        const CFPoint corner = bSmall ? CFPoint(x(random), y(random)) : CFPoint(0, 0);
        // Gives the next point of the current path; it captures by reference, so it uses this
        // turn's corner and moves the shared generator on.
        auto next = [&] {
            return bSmall ? CFPoint(corner.x + offset(random), corner.y + offset(random)) : CFPoint(x(random), y(random));
        };
        auto* pPath = new CPolyLine;
        pPath->m_PointList.AddTail(CPLPoint(next(), PL_MOVETO));
        for (int s = segments(random); s > 0; --s) {
            // A curve needs three points of its type in a row and a straight segment one, so a
            // path has from 3 points (two lines) to 19 (six curves).
            const int nRun = curved(random) ? 3 : 1;
            const int nType = nRun == 3 ? PL_BEZIERTO : PL_LINETO;
            for (int i = 0; i < nRun; ++i)
                pPath->m_PointList.AddTail(CPLPoint(next(), nType));
        }
        pAll->AddItem(pPath);
    }
}

} // namespace sampledrawing
