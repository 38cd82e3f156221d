// Drawing the layers on the screen, the selection for export, and PostScript output: which
// items each way reaches, in which order, and how a failing item stops the rest.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "outside/general/colorstruct.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/dc.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/document/doctest.h"
#include "tests/document/messageboxes.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks which items each output path of CAllLayer reaches, and what an item that returns FALSE
// cuts short. The recording items append a word for the path and their own name to g_calls, so
// comparing that list shows both the selection and the order of calls. The list is shared by the
// whole program run, so it has to be emptied before each output that is to be judged alone. The
// last test leaves the recording aside and compares real pixels of two ways of painting the same
// items.
std::vector<std::string> g_calls;

// A line that records each way it is output, and answers as a test tells it.
class CRecordingItem : public CLine {
public:
    CRecordingItem(const char* pszName, CFPoint a, CFPoint b, BOOL bResult = TRUE)
        : CLine(a, b), m_strName(pszName), m_bResult(bResult)
    {
    }
    // The overrides only record and answer, without calling CLine, so these items leave no pixels
    // and never touch the arguments. That is why the tests can pass null for the file and the
    // exporter.
    BOOL Draw(CDC*, CItemView*) override
    {
        g_calls.push_back("draw " + m_strName);
        return m_bResult;
    }
    BOOL DrawInRect(CDC*, CItemView*, const CFRect&) override
    {
        g_calls.push_back("rect " + m_strName);
        return m_bResult;
    }
    BOOL DrawPath(CDC*, CItemView*) override
    {
        g_calls.push_back("path " + m_strName);
        return m_bResult;
    }
    BOOL OutputPS(CFile*, int, CPSExport*) override
    {
        g_calls.push_back("ps " + m_strName);
        return m_bResult;
    }
    std::string m_strName;
    // Open to the tests, so an item can fail in one output and succeed in the next.
    BOOL m_bResult;
};

// Gives each item the same box, from (10, 10) to (20, 20), which lies in the painted area; what a
// test expects then depends on layer, selection or result, not on place.
CRecordingItem* Item(const char* pszName, BOOL bResult = TRUE)
{
    return new CRecordingItem(pszName, CFPoint(10, 10), CFPoint(20, 20), bResult);
}

class DrawingOutput : public ::testing::Test {
protected:
    DrawingOutput()
    {
        g_calls.clear();
        all.m_pDoc = &doc;
        all.AddLayer(kFirstLayerName);
    }
    // Runs a whole paint into memory and returns a copy of the calls. A fresh memory DC holds only
    // a one-pixel monochrome bitmap, so one of the view's size is selected before PrepareDC and
    // Draw.
    std::vector<std::string> DrawOnScreen()
    {
        g_calls.clear();
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(view.m_nWidth, view.m_nHeight, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        view.PrepareDC(&dc);
        all.Draw(&dc, &view);
        return g_calls;
    }

    itemtest::TestView view;
    doctest::TestDocument doc;
    // Holds a plain pointer to doc. Members are destroyed in reverse order, so declaring it last
    // keeps the document alive until the layers are gone.
    CAllLayer all;
};

using Calls = std::vector<std::string>;

// An item's FALSE ends its own layer only: b fails, so c is not drawn, yet the layer Top still
// gets its turn. There, far is passed over because it lies outside the painted area.
TEST_F(DrawingOutput, ScreenDrawingStopsAFailingLayerSkipsHiddenLayersAndUnpaintedItems)
{
    all.AddItem(Item("a"));
    all.AddItem(Item("b", FALSE));
    all.AddItem(Item("c"));
    CLayer* pHidden = all.AddLayer("Hidden");
    pHidden->SetVisible(0);
    pHidden->m_Graphes.AddItem(Item("d"));
    CLayer* pTop = all.AddLayer("Top");
    pTop->m_Graphes.AddItem(new CRecordingItem("far", CFPoint(5000, 5000), CFPoint(5100, 5100)));
    // Touching the painted area's edge still counts.
    pTop->m_Graphes.AddItem(new CRecordingItem("edge", CFPoint(-50, 10), CFPoint(0, 20)));
    pTop->m_Graphes.AddItem(Item("e"));
    EXPECT_EQ(DrawOnScreen(), (Calls{"draw a", "draw b", "draw edge", "draw e"}));
}

TEST_F(DrawingOutput, SelectionOutlinesStopAtTheFirstItemWithoutOne)
{
    CRecordingItem* items[] = {Item("a"), Item("b"), Item("c", FALSE), Item("d")};
    for (CRecordingItem* p : items)
        all.AddItem(p);
    // Selects a, c and d. The unselected b is stepped over without ending the walk, while c
    // answers FALSE and so d is never asked.
    for (int i : {0, 2, 3})
        items[i]->GetSelectFlag() = 1;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    all.DrawSelection(&dc, &view);
    EXPECT_EQ(g_calls, (Calls{"path a", "path c"}));
}

// Only the select flag counts here: c is output although its layer is both hidden and barred from
// output, and b is left out although its layer is neither.
TEST_F(DrawingOutput, SelectionForOutputIgnoresTheLayerSwitches)
{
    CRecordingItem* pA = Item("a");
    all.AddItem(pA);
    all.AddItem(Item("b"));
    CLayer* pHidden = all.AddLayer("Hidden");
    pHidden->SetVisible(0);
    pHidden->SetOutputable(0);
    CRecordingItem* pC = Item("c");
    pHidden->m_Graphes.AddItem(pC);
    pA->GetSelectFlag() = 1;
    pC->GetSelectFlag() = 1;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    all.DrawSelectionForOutput(&dc, &view, CFRect(0, 0, 100, 100));
    EXPECT_EQ(g_calls, (Calls{"rect a", "rect c"}));
}

// Differs from drawing on the screen in both respects: after a fails, b in the same layer is still
// output, but the layer Third is not begun.
TEST_F(DrawingOutput, PostScriptGoesOnWithinAFailingLayerButStopsLaterLayers)
{
    platform::ui::CTestDriver driver;
    doctest::MessagesAsBoxes boxes;
    all.m_pCurLayer->SetOutputable(0);
    all.AddItem(Item("skipped"));
    CLayer* pSecond = all.AddLayer("Second");
    pSecond->m_Graphes.AddItem(Item("a", FALSE));
    pSecond->m_Graphes.AddItem(Item("b"));
    CLayer* pThird = all.AddLayer("Third");
    pThird->m_Graphes.AddItem(Item("c"));
    // The answer has to be waiting before the export starts, because the message box comes up
    // while ExportPostScript runs.
    driver.AnswerMessageBox(IDOK);
    // The expected text below is the Chinese one, so the language is fixed here and handed back to
    // the locale after the check.
    platform::SetLanguage(platform::Language::Chinese);
    EXPECT_FALSE(all.ExportPostScript(nullptr, 0, nullptr));
    EXPECT_EQ(g_calls, (Calls{"ps a", "ps b"}));
    // An assertion that ends the test, since the next check reads entry 0 and needs it to exist.
    ASSERT_EQ(driver.Transcript().size(), 1u);
    // The box names the layer and the failing item's type.
    EXPECT_EQ(std::string(driver.Transcript()[0].strText), "Second层直线对象输出时出现错误!");
    platform::UseLocaleLanguage();

    g_calls.clear();
    // The head of the list is a, the first item added to this layer, so the cast holds. With its
    // result turned to TRUE the same export runs on into Third and gives c as well.
    static_cast<CRecordingItem*>(pSecond->m_Graphes.m_ItemList.GetHead().m_pItem)->m_bResult = TRUE;
    EXPECT_TRUE(all.ExportPostScript(nullptr, 0, nullptr));
    EXPECT_EQ(g_calls, (Calls{"ps a", "ps b", "ps c"}));
}

// A paint with more looks of line than the pass keeps pens for (widths, colours, caps and
// joins, and looks met again after they were let go) gives the pixels of each item drawn with
// a pen of its own, and the view has no pens lent once the paint is over.
TEST_F(DrawingOutput, ScreenPaintWithKeptPensEqualsEachItemWithItsOwnPen)
{
    constexpr int kLooks = 12;
    constexpr int kRounds = 2;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kLooks; ++i) {
            CPolyLine* p = itemtest::BoxPath(10 + 20 * i + round * 7, 20 + round * 90, 25 + 20 * i, 90 + round * 90, 0.5 + 0.5 * i);
            // The casts lose nothing: red is at most 200, green runs from 255 down to 35, and blue
            // is 0 or 30.
            SetColorRGB(&p->m_LineCharacter.m_Color, "", static_cast<BYTE>(40 * (i % 6)), static_cast<BYTE>(255 - 20 * i),
                        static_cast<BYTE>(30 * round));
            p->m_LineCharacter.m_nCap = i % 3;
            p->m_LineCharacter.m_nJoin = (i / 3) % 3;
            all.AddItem(p);
        }
    }
    const auto paint = [this](bool bPass) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(view.m_nWidth, view.m_nHeight, 1, 32, nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        CBrush white(RGB(255, 255, 255));
        const CRect client(0, 0, view.m_nWidth, view.m_nHeight);
        // A bitmap made without initial bits has undefined contents, so both paints start from
        // white. The fill comes before PrepareDC, while the rectangle still counts in device
        // pixels.
        dc.FillRect(&client, &white);
        view.PrepareDC(&dc);
        if (bPass) {
            all.Draw(&dc, &view);
        } else {
            // Drawing the items directly goes round CAllLayer::Draw, so no pens are lent and each
            // item makes its own; this is the reference picture.
            for (const CGExtItem& link : all.m_pCurLayer->m_Graphes.m_ItemList)
                link.m_pItem->Draw(&dc, &view);
        }
        std::vector<COLORREF> pixels;
        // GetPixel takes logical coordinates, so the mapping set by PrepareDC is undone first;
        // otherwise x and y would not name single bitmap pixels.
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        for (int y = 0; y < view.m_nHeight; ++y)
            for (int x = 0; x < view.m_nWidth; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        // Takes the bitmap out of the DC before it is destroyed, as GDI does not delete a bitmap
        // that is still selected.
        dc.SelectObject(pOld);
        return pixels;
    };
    const std::vector<COLORREF> own = paint(false);
    EXPECT_EQ(view.GetLinePenCache(), nullptr);
    EXPECT_EQ(paint(true), own);
    EXPECT_EQ(view.GetLinePenCache(), nullptr);
    // Two blank pictures would also be equal, so these two checks make sure that some pixels are
    // white and some are not.
    EXPECT_GT(std::count(own.begin(), own.end(), RGB(255, 255, 255)), 0);
    EXPECT_LT(std::count(own.begin(), own.end(), RGB(255, 255, 255)), static_cast<long>(own.size()));
}

} // namespace
