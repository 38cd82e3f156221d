// A drawing file with an item of each kind whose coordinates a test damages: each holds one
// marker value somewhere, which the test replaces in the saved bytes by a value that is no
// number, infinite or far beyond any device. One undamaged rectangle stays near the origin.
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/ellipsesin.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gsinecurve.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>

namespace damageddrawing {

// The coordinate every damaged item holds somewhere, replaced in the saved bytes by the
// damaged value; no undamaged item uses it.
constexpr double kMarker = 111.125;

inline std::string DoubleBytes(double v)
{
    std::string s(sizeof v, '\0');
    std::memcpy(s.data(), &v, sizeof v);
    return s;
}

// Every occurrence of one double's bytes replaced by another's; how many there were.
inline int ReplaceDouble(std::string& bytes, double from, double to)
{
    const std::string a = DoubleBytes(from), b = DoubleBytes(to);
    int n = 0;
    for (size_t at = bytes.find(a); at != std::string::npos; at = bytes.find(a, at + b.size())) {
        bytes.replace(at, a.size(), b);
        ++n;
    }
    return n;
}

inline CPolyLine* Path(std::initializer_list<CFPoint> points)
{
    auto* p = new CPolyLine;
    int type = PL_MOVETO;
    for (const CFPoint& point : points) {
        p->m_PointList.AddTail(CPLPoint(point, type));
        type = PL_LINETO;
    }
    return p;
}

// A new drawing on an A4 page with an undamaged rectangle near the origin and one item of each kind that
// holds the marker in one of its coordinates.
inline void BuildDrawing(COrvantaDoc& doc)
{
    doc.OnNewDocument();
    doc.m_PaperSize.m_dWidth = 8.27;
    doc.m_PaperSize.m_dHeight = 11.69;
    auto* pAll = new CAllLayer;
    pAll->m_pDoc = &doc;
    doc.m_AllLayerList.AddTail(pAll);
    doc.m_pAllLayer = pAll;
    CGraphes& g = pAll->AddLayer("Base")->m_Graphes;
    g.AddItem(new CRectangle(CFPoint(20, 20), CFPoint(80, 60), 0.0));
    g.AddItem(new CLine(CFPoint(100, 100), CFPoint(kMarker, 140)));
    g.AddItem(new CRectangle(CFPoint(120, 80), CFPoint(260, kMarker), 0.0));
    g.AddItem(new CRectangle(CFPoint(120, 80), CFPoint(kMarker, 200), 12.0));
    g.AddItem(new CCircle(CFPoint(kMarker, 200), 50));
    g.AddItem(new CCircle(CFPoint(200, 200), kMarker));
    g.AddItem(new CEllipse(CFPoint(130, 100), CFPoint(kMarker, 160), 30));
    g.AddItem(Path({CFPoint(100, 100), CFPoint(200, kMarker), CFPoint(150, 180)}));
    auto* pCurve = Path({CFPoint(100, 100), CFPoint(kMarker, 200), CFPoint(150, 180), CFPoint(160, 90)});
    POSITION pos = pCurve->m_PointList.GetHeadPosition();
    pCurve->m_PointList.GetNext(pos);
    pCurve->m_PointList.GetNext(pos).type = PL_BEZIERTO;
    pCurve->m_PointList.GetNext(pos).type = PL_BEZIERTO;
    pCurve->m_PointList.GetNext(pos).type = PL_BEZIERTO;
    g.AddItem(pCurve);
    auto* pPolygon = new CPolygon(6, 1, 50);
    pPolygon->Offset(kMarker, 150);
    g.AddItem(pPolygon);
    auto* pSine = new CSineCurve(20, 60, 0, 240);
    pSine->Offset(kMarker, 150);
    g.AddItem(pSine);
    auto* pWaves = new CEllipseSin(60, 40, 0.2, 8, 0);
    pWaves->Offset(kMarker, 150);
    g.AddItem(pWaves);
    auto* pGroup = new CGroupItem;
    pGroup->AddItem(CGExtItem(new CCircle(CFPoint(kMarker, 160), 20)));
    pGroup->AddItem(CGExtItem(new CLine(CFPoint(160, 140), CFPoint(220, 160))));
    g.AddItem(pGroup);
    auto* pClip = new CGClipItem(Path({CFPoint(100, 150), CFPoint(kMarker, 150), CFPoint(250, 250), CFPoint(100, 250)}));
    pClip->GetItemList().AddTail(new CCircle(CFPoint(175, 200), 80));
    g.AddItem(pClip);
    for (POSITION p = g.m_ItemList.GetHeadPosition(); p != nullptr;)
        g.m_ItemList.GetNext(p).m_pItem->GetSelectFlag() = 1;
}

// How many items hold the marker: each must be damaged.
constexpr int kDamagedItems = 13;

// The values a damaged file may hold where a coordinate belongs.
inline constexpr double kDamagedValues[] = {std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::infinity(),
                                            -std::numeric_limits<double>::infinity(),
                                            1e300, -1e300, 2147483647.5, -2147483649.0, 3e9, -3e9, 1e18};

// The drawing saved once whole; each damaged copy is that file with the marker turned into
// one of the values above, written beside it and opened as a user would open it.
class DamagedFiles {
public:
    DamagedFiles()
    {
        COrvantaDoc doc;
        BuildDrawing(doc);
        EXPECT_TRUE(doc.OnSaveDocument(m_dir.file("whole.vlm").c_str()));
        m_whole = testsupport::ReadFileBytes(m_dir.file("whole.vlm"));
    }
    const testsupport::TempDir& Dir() const { return m_dir; }
    // Whether the copy with every marker turned into v opened into doc.
    bool Open(double v, COrvantaDoc& doc) const
    {
        std::string bytes = m_whole;
        if (ReplaceDouble(bytes, kMarker, v) < kDamagedItems)
            return false;
        testsupport::WriteFileBytes(m_dir.file("damaged.vlm"), bytes);
        return doc.OnOpenDocument(m_dir.file("damaged.vlm").c_str()) != FALSE;
    }

private:
    testsupport::TempDir m_dir;
    std::string m_whole;
};

} // namespace damageddrawing
