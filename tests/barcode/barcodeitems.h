// The barcode as drawing items in tests: one start-up of the text engine for the whole suite,
// a record encoded and built into a group, and the group's rectangles and texts in
// millimetres of the barcode's own frame.
#pragma once

#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/text/pbarcodedlg.h"
#include "Dudoviza/text/textitem.h"
#include "tests/barcode/symbolbits.h"
#include "tests/text/textstartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barcodetest {

// A rectangle in millimetres: x1 < x2, y1 < y2 (y up).
struct MmRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool bForeground = true;
};

inline MmRect ToMm(const CFRect& rc)
{
    const double k = barcode::POINTS_PER_MILLIMETRE;
    return {rc.left / k, rc.top / k, rc.right / k, rc.bottom / k};
}

// The group's rectangles, in order, with the colour they were given.
inline std::vector<MmRect> Rects(CGroupItem& group, const CPBarCodeDlg& dlg)
{
    std::vector<MmRect> out;
    for (POSITION pos = group.GetHeadPosition(); pos != nullptr;) {
        auto* pRect = dynamic_cast<CRectangle*>(group.GetNext(pos).m_pItem);
        if (pRect == nullptr)
            continue;
        MmRect r = ToMm(CFRect(pRect->GetCorner1().x, pRect->GetCorner1().y, pRect->GetCorner2().x,
                               pRect->GetCorner2().y));
        r.bForeground = std::string(pRect->m_FillStruct.m_Color.szName) == dlg.m_Foreground.szName;
        out.push_back(r);
    }
    return out;
}

inline std::vector<CTextItem*> Texts(CGroupItem& group)
{
    std::vector<CTextItem*> out;
    for (POSITION pos = group.GetHeadPosition(); pos != nullptr;)
        if (auto* pText = dynamic_cast<CTextItem*>(group.GetNext(pos).m_pItem))
            out.push_back(pText);
    return out;
}

// The ink of a text: the bounds of each glyph outline, millimetres.
inline std::vector<MmRect> GlyphBoxes(CTextItem* pText)
{
    std::vector<MmRect> out;
    std::unique_ptr<CGItem> pCurves(pText->TurnIntoCurves());
    if (!pCurves)
        return out;
    if (auto* pGroup = dynamic_cast<CGroupItem*>(pCurves.get())) {
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            out.push_back(ToMm(pGroup->GetNext(pos).m_pItem->GetBoundRect(TRUE)));
    } else {
        out.push_back(ToMm(pCurves->GetBoundRect(TRUE)));
    }
    return out;
}

inline bool Overlap(const MmRect& a, const MmRect& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Suites that build barcodes with text share one start-up of the text engine.
class BarcodeItems : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_startUp.Start(); }
    static void TearDownTestSuite() { s_startUp.Stop(); }

    // The record of a first use, with the type and data encoded.
    static std::unique_ptr<CPBarCodeDlg> Record(int nType, const std::string& data, const std::string& addOn = "")
    {
        auto pDlg = std::make_unique<CPBarCodeDlg>(nullptr);
        Encode(*pDlg, nType, data, addOn);
        EXPECT_TRUE(pDlg->m_bValid) << data;
        return pDlg;
    }
    static std::unique_ptr<CGroupItem> Build(CPBarCodeDlg& dlg)
    {
        auto pGroup = std::make_unique<CGroupItem>();
        dlg.BuildBarcodeItems(pGroup.get(), nullptr);
        return pGroup;
    }

    static inline texttest::CTextStartUp s_startUp;
};

} // namespace barcodetest
