// The Bar Codes command in the running program: the dialog answered by a script, a click
// places one group with the lower-left corner of its background on the point and marks the
// drawing modified, with no undo step; Escape places nothing; the view paints and timers run
// while the click is awaited, and a quit request ends the wait.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/pbarcodedlg.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/message.h"
#include "tests/shell/programtest.h"
#include "tests/support/timerwnd.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class BarcodeCommand : public programtest::ViewProgramTest {
protected:
    int ItemCount() const
    {
        return static_cast<int>(m_pView->GetCurrentDrawing()->m_pCurLayer->m_Graphes.m_ItemList.GetCount());
    }
    // An EAN-13 record, as the dialog leaves it after OK, without bar width reduction.
    static void EncodeRecord(CPBarCodeDlg& dlg)
    {
        dlg.SetBarcodeType(BARCODE_EAN13);
        dlg.m_strData = "400638133393";
        dlg.EncodeBarcode();
        dlg.m_dWidthReduce = 0;
    }

    // The background box: the group's first member, in points.
    static CFRect BackgroundOf(CGroupItem* pGroup)
    {
        POSITION pos = pGroup->GetHeadPosition();
        return pos != nullptr ? pGroup->GetNext(pos).m_pItem->GetBoundRect(TRUE) : CFRect();
    }

};

} // namespace

TEST_F(BarcodeCommand, PlacedBarcodeHasItsLowerLeftOnThePointAndNoUndoStep)
{
    CPBarCodeDlg dlg(m_pView);
    EncodeRecord(dlg);
    ASSERT_TRUE(dlg.m_bValid);
    const BOOL bCouldUndo = m_pView->GetDocument()->GetUndoManager().CanUndo();
    const CFPoint point(120.5, 333.25);
    CGroupItem* pGroup = m_pView->PlaceBarcode(dlg, point);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(m_pView->GetCurrentDrawing()->GetLastItem().m_pItem, pGroup);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    EXPECT_EQ(m_pView->GetDocument()->GetUndoManager().CanUndo(), bCouldUndo);
    const CFRect box = BackgroundOf(pGroup);
    EXPECT_NEAR(box.left, point.x, 1e-9);
    EXPECT_NEAR(box.top, point.y, 1e-9);
    EXPECT_NEAR(box.Width(), 37.29 * barcode::POINTS_PER_MILLIMETRE, 1e-9);

    // A record without a valid symbol places nothing.
    CPBarCodeDlg empty(m_pView);
    EXPECT_EQ(m_pView->PlaceBarcode(empty, point), nullptr);
    EXPECT_EQ(ItemCount(), 1);
}

TEST_F(BarcodeCommand, TheWaitTakesAClickOrGivesUp)
{
    const CPoint click(210, 160);
    Driver().Later([&] {
        Driver().KeyDown(m_pView, 'A');
        Driver().LButtonDown(m_pView, click);
    });
    CFPoint picked;
    ASSERT_TRUE(m_pView->PickBarcodePoint(&picked));
    // The point is the click's, not snapped.
    const CFPoint expected = m_pView->ClientToDoc(click);
    EXPECT_DOUBLE_EQ(picked.x, expected.x);
    EXPECT_DOUBLE_EQ(picked.y, expected.y);

    Driver().Later([&] { Driver().KeyDown(m_pView, VK_ESCAPE); });
    EXPECT_FALSE(m_pView->PickBarcodePoint(&picked));
    Driver().Later([&] { Driver().RButtonDown(m_pView, click); });
    EXPECT_FALSE(m_pView->PickBarcodePoint(&picked));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    Driver().Later([] { PostQuitMessage(0); });
    EXPECT_FALSE(m_pView->PickBarcodePoint(&picked));
    EXPECT_TRUE(platform::ui::IsQuitPosted());
    platform::ui::ResetQuit();
}

TEST_F(BarcodeCommand, TheViewRepaintsWhileTheClickIsAwaited)
{
    testsupport::CActOnTimerWnd timer;
    ASSERT_TRUE(Driver().CreateTopLevel(&timer, CRect(900, 0, 950, 50)));
    Driver().Pump();
    m_pView->Invalidate(TRUE);
    timer.onTimer = [&] { Driver().LButtonDown(m_pView, CPoint(100, 100)); };
    timer.SetTimer(1, 80);
    CFPoint picked;
    EXPECT_TRUE(m_pView->PickBarcodePoint(&picked));
    CRect rcUpdate;
    EXPECT_FALSE(m_pView->GetUpdateRect(&rcUpdate));
}

// Through the menu, the dialog answered by a script: OK, then a click.
TEST_F(BarcodeCommand, OKAndAClickAddOneGroupEscapeAddsNothing)
{
    {
        // The settings the dialog starts from: complete EAN-13 data.
        CPBarCodeDlg settings(nullptr);
        settings.LoadSettings();
        EncodeRecord(settings);
        settings.SaveSettings();
    }
    const CPoint click(150, 300);
    Driver().AnswerDialog([&](CWnd* pDialog) {
        Driver().ClickButton(pDialog, IDOK);
        Driver().Later([&] { Driver().LButtonDown(m_pView, click); });
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_BARCODES));
    EXPECT_EQ(Driver().Unanswered(), 0);
    ASSERT_EQ(ItemCount(), 1);
    CGItem* pGroup = m_pView->GetCurrentDrawing()->GetLastItem().m_pItem;
    EXPECT_EQ(pGroup->GetItemType(), ITEM_GROUP);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    const CFPoint point = m_pView->ClientToDoc(click);
    const CFRect box = BackgroundOf(static_cast<CGroupItem*>(pGroup));
    EXPECT_NEAR(box.left, point.x, 1e-6);
    EXPECT_NEAR(box.top, point.y, 1e-6);

    Driver().AnswerDialog([&](CWnd* pDialog) {
        Driver().ClickButton(pDialog, IDOK);
        Driver().Later([&] { Driver().KeyDown(m_pView, VK_ESCAPE); });
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_BARCODES));
    EXPECT_EQ(ItemCount(), 1);
}

// The dialog opens with the focus in the data field: digits typed right after Ctrl+T are the
// data (they were lost in the type list, where a digit could pick another symbology).
TEST_F(BarcodeCommand, KeysTypedAfterCtrlTGoIntoTheData)
{
    {
        CPBarCodeDlg settings(nullptr);
        settings.LoadSettings();
        settings.SetBarcodeType(BARCODE_EAN13);
        settings.m_strData = "";
        settings.SaveSettings();
    }
    CString strData;
    int nType = -1;
    Driver().AnswerDialog([&](CWnd* pDialog) {
        Driver().TypeText(nullptr, "4006381");
        Driver().Pump();
        strData = Driver().GetItemText(pDialog, IDC_BARCODE_DATA);
        nType = static_cast<CPBarCodeDlg*>(pDialog)->m_nBarcodeType;
        pDialog->SendMessage(WM_COMMAND, IDCANCEL);
    });
    Driver().PressKey(m_pView, 'T', MK_CONTROL);
    Driver().Pump();
    EXPECT_EQ(Driver().Unanswered(), 0);
    EXPECT_STREQ(strData.c_str(), "4006381");
    EXPECT_EQ(nType, BARCODE_EAN13);
}

// The width increment's arrows step the number in its field, as those of every other field
// with arrows do (they had no field to write into: the value stayed as it was).
TEST_F(BarcodeCommand, TheWidthIncrementsArrowsStepItsField)
{
    CString strBefore, strUp, strDown;
    Driver().AnswerDialog([&](CWnd* pDialog) {
        CWnd* pSpin = pDialog->GetDlgItem(IDC_BARCODE_REDUCESPIN);
        ASSERT_NE(pSpin, nullptr);
        CRect rc;
        pSpin->GetClientRect(&rc);
        strBefore = Driver().GetItemText(pDialog, IDC_BARCODE_REDUCE);
        Driver().Click(pSpin, CPoint(rc.CenterPoint().x, rc.top + rc.Height() / 4));
        Driver().Pump();
        strUp = Driver().GetItemText(pDialog, IDC_BARCODE_REDUCE);
        Driver().Click(pSpin, CPoint(rc.CenterPoint().x, rc.bottom - rc.Height() / 4));
        Driver().Pump();
        strDown = Driver().GetItemText(pDialog, IDC_BARCODE_REDUCE);
        pDialog->SendMessage(WM_COMMAND, IDCANCEL);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_BARCODES));
    EXPECT_EQ(Driver().Unanswered(), 0);
    EXPECT_EQ(std::atoi(strUp.c_str()), std::atoi(strBefore.c_str()) + 1) << "up from " << strBefore.c_str();
    EXPECT_STREQ(strDown.c_str(), strBefore.c_str());
}
