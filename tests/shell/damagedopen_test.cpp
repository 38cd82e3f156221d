// Drawings with far, huge or damaged values opened in the running program as a user opens
// them: the view places itself, paints and prints into a PDF file without an int overflowing
// or a double converted out of int's range (the sanitizer build ends the test at either), the
// undamaged rectangle beside them still prints, and the drawing opened first keeps its items.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/frame/commandids.h"
#include "outside/general/imagefile.h"
#include "platform/ui/combobox.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/windefs.h"
#include "tests/generators/dibpictures.h"
#include "tests/items/damageddrawing.h"
#include "tests/output/testdrawing.h"
#include "tests/shell/programtest.h"
#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using damageddrawing::kMarker;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class DamagedOpen : public programtest::ViewProgramTest {
protected:
    // A drawing on A4 of the undamaged rectangle and what add puts beside it, saved, with every
    // marker in the file turned into v (the marker itself leaves the file as saved); its path.
    std::string SaveDamaged(const std::function<void(COrvantaDoc&, CGraphes&)>& add, double v)
    {
        const std::string path = m_dir.file("damaged.vlm");
        {
            COrvantaDoc doc;
            CGraphes& items = outputtest::NewDrawing(doc)->m_Graphes;
            auto* pRect = new CRectangle(CFPoint(72, 72), CFPoint(144, 144), 0.0);
            pRect->m_LineCharacter.m_dWidth = 2.0;
            items.AddItem(pRect);
            add(doc, items);
            EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        }
        std::string bytes = testsupport::ReadFileBytes(path);
        if (!(v == kMarker))
            EXPECT_GT(damageddrawing::ReplaceDouble(bytes, kMarker, v), 0);
        testsupport::WriteFileBytes(path, bytes);
        return path;
    }
    // Opens the file as File Open does and lets its window place itself and paint.
    COrvantaView* Open(const std::string& path)
    {
        CDocument* pDoc = App().OpenDocumentFile(path.c_str());
        EXPECT_NE(pDoc, nullptr);
        Driver().Pump();
        CMDIChildWnd* pChild = Frame()->MDIGetActive();
        auto* pView = pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
        if (pView == nullptr || pView == m_pView || pView->GetDocument() != pDoc)
            return nullptr;
        pView->Invalidate(TRUE);
        Driver().Pump();
        return pView;
    }
    // Print as a user does without a printer: the PDF printer and its file; Ghostscript's
    // grey page at 72 dpi, or nothing when no page was written.
    std::vector<unsigned char> Print(COrvantaView* pView, int& w, int& h)
    {
        constexpr int kPrintDpi = 72;
        const std::string pdf = m_dir.file("printed.pdf");
        std::remove(pdf.c_str());
        PrintIntoPdf(pView, pdf);
        return testsupport::RenderFileGrey(m_dir, pdf, kPrintDpi, w, h);
    }
    // The undamaged rectangle's left side on the printed page: an inch from the page's left
    // edge, between one and two inches from its bottom.
    static bool RectangleInk(const std::vector<unsigned char>& grey, int w, int h)
    {
        constexpr int kInch = 72;
        if (w <= kInch + 2 || h <= 2 * kInch || grey.size() < size_t(w) * size_t(h))
            return false;
        int nDark = 0;
        for (int x = kInch - 2; x <= kInch + 2; ++x)
            nDark += grey[size_t(h - kInch * 3 / 2) * w + x] < 128;
        return nDark > 0;
    }
    // The damaged drawing opens, and its page, printed, shows the undamaged rectangle.
    void ExpectPrintsTheRectangle(const std::string& path)
    {
        COrvantaView* pView = Open(path);
        ASSERT_NE(pView, nullptr);
        int w = 0, h = 0;
        const std::vector<unsigned char> page = Print(pView, w, h);
        EXPECT_TRUE(RectangleInk(page, w, h)) << w << " x " << h;
        pView->GetDocument()->OnCloseDocument();
        Driver().Pump();
    }
    // The first drawing still holds its one item, untouched.
    void ExpectFirstDrawingKept(const CFRect& before)
    {
        ASSERT_EQ(Drawing()->m_LayerList.GetCount(), 1);
        CGraphes& items = Drawing()->m_LayerList.GetHead()->m_Graphes;
        ASSERT_EQ(items.m_ItemList.GetCount(), 1);
        const CFRect now = items.m_ItemList.GetHead().m_pItem->GetBoundRect(TRUE);
        EXPECT_EQ(now.left, before.left);
        EXPECT_EQ(now.right, before.right);
    }
    CFRect AddFirstItem()
    {
        auto* pRect = new CRectangle(CFPoint(10, 10), CFPoint(50, 30), 0.0);
        Drawing()->AddItem(pRect);
        return pRect->GetBoundRect(TRUE);
    }
    // A typeset text of the program's settings, its left edge at x.
    CTextItem* Text(double x)
    {
        auto* pText = new CTextItem;
        pText->SetText("Plate", 0x0000, 0x00FF, App().m_TextSettings);
        pText->m_Matrix.SetMatrix(1, 0, x, 0, 1, 400);
        pText->InvalidateBounds();
        return pText;
    }
};

// A text the program itself scaled a million times: its glyph cells are far larger than any
// glyph picture, and the first paint after opening reckons them without overflowing.
TEST_F(DamagedOpen, AHugelyScaledTextOpensAndPaints)
{
    const CFRect first = AddFirstItem();
    const std::string path = SaveDamaged(
        [this](COrvantaDoc&, CGraphes& items) {
            CTextItem* pText = Text(200);
            pText->Scale(1e6, 1e6);
            items.AddItem(pText);
        },
        kMarker);
    COrvantaView* pView = Open(path);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument()->GetCurAllLayer()->m_LayerList.GetHead()->m_Graphes.m_ItemList.GetCount(), 2);
    ExpectFirstDrawingKept(first);
}

// A linked picture whose corners a damaged file put far away or at no finite place is drawn
// on the screen and printed; what is undamaged prints where it belongs.
TEST_F(DamagedOpen, APictureAtDamagedCornersPaintsAndPrints)
{
    const CFRect first = AddFirstItem();
    const std::string picture = m_dir.file("picture.bmp");
    testsupport::WriteFileBytes(picture, dibtest::BmpBytes(16, 8, [](int x, int y) { return (x * y) % 256; }, 2835));
    for (double v : {-kInf, -1e300, -2147483649.0, -3e9, kInf, 3e9}) {
        SCOPED_TRACE(v);
        const std::string path = SaveDamaged(
            [&](COrvantaDoc&, CGraphes& items) {
                auto* pImage = new CGImageItem;
                pImage->SetFileName(picture.c_str());
                pImage->SetFileFormat(IMAGE_FORMAT_BMP);
                ASSERT_TRUE(pImage->LoadPixels(kImagePlace, kImageDisplaySize));
                const CFRect at = pImage->GetBoundRect(TRUE);
                pImage->Offset(kMarker - at.left, 300 - at.top);
                items.AddItem(pImage);
            },
            v);
        ExpectPrintsTheRectangle(path);
    }
    ExpectFirstDrawingKept(first);
}

// A text placed far away or at no finite place by a damaged file is printed; the undamaged
// rectangle prints where it belongs.
TEST_F(DamagedOpen, ATextAtADamagedPlacePrints)
{
    const CFRect first = AddFirstItem();
    for (double v : {1e18, kNaN, kInf, -kInf, 1e300, -1e18}) {
        SCOPED_TRACE(v);
        const std::string path = SaveDamaged([this](COrvantaDoc&, CGraphes& items) { items.AddItem(Text(kMarker)); }, v);
        ExpectPrintsTheRectangle(path);
    }
    ExpectFirstDrawingKept(first);
}

// A page whose size a damaged file left at no size a page can have (what a text's damaged cell
// count makes the reader take for the paper): the window places the page, paints and takes an
// arrow key without an int overflowing.
TEST_F(DamagedOpen, APageOfADamagedSizePlacesTheViewAndPaints)
{
    const CFRect first = AddFirstItem();
    for (double v : {-1.9999999999, -2.0, 0.0, kNaN, kInf, -kInf, 1e300, -1e300}) {
        SCOPED_TRACE(v);
        const std::string path = SaveDamaged(
            [](COrvantaDoc& doc, CGraphes&) {
                doc.m_PaperSize.m_dWidth = kMarker;
                doc.m_PaperSize.m_dHeight = kMarker;
            },
            v);
        COrvantaView* pView = Open(path);
        ASSERT_NE(pView, nullptr);
        CAllLayer* pAll = pView->GetDocument()->GetCurAllLayer();
        pAll->m_SelectedList.AddSelectedItem(pAll->m_LayerList.GetHead()->m_Graphes.m_ItemList.GetHead());
        pView->m_bViewActive = 1;
        Driver().KeyDown(pView, VK_RIGHT);
        Driver().Pump();
        pView->GetDocument()->SetModifiedFlag(FALSE);
        pView->GetDocument()->OnCloseDocument();
        Driver().Pump();
    }
    ExpectFirstDrawingKept(first);
}

} // namespace
