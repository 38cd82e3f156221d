// A drawing view in a window of its own, with its document, first updated and active, for the
// tests that drive the view with the mouse and the keys. Points are given in client pixels;
// Doc() gives the document point a click there arrives at (nothing snaps by default).
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/gdi/screen.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windefs.h"

#include <gtest/gtest.h>

#include <QImage>

namespace drawingviewtest {

constexpr platform::ScreenMetrics kScreen{1600, 1000, 96, 96, 32};
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class DrawingView : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PinScreenMetrics(&kScreen);
        CDrawTool::s_nCurrentShape = kShapeSelect;
        m_pView = new COrvantaView;
        m_doc.AddView(m_pView);
        ASSERT_TRUE(m_driver.CreateTopLevel(m_pView, CRect(0, 0, kWidth, kHeight)));
        m_pView->OnInitialUpdate();
        m_pView->OnSize(SIZE_RESTORED, kWidth, kHeight);
        m_pView->m_bViewActive = 1;
        m_driver.Pump();
    }
    void TearDown() override
    {
        CDrawTool::s_nCurrentShape = kShapeSelect;
        platform::PinScreenMetrics(nullptr);
    }

    CAllLayer* Drawing() const { return m_doc.m_pAllLayer; }
    CLayer* Layer() const { return m_doc.m_pAllLayer->m_pCurLayer; }
    int ItemCount() const { return static_cast<int>(Layer()->m_Graphes.m_ItemList.GetCount()); }
    CGItem* Item(int i) const
    {
        POSITION pos = Layer()->m_Graphes.m_ItemList.FindIndex(i);
        return pos != nullptr ? Layer()->m_Graphes.m_ItemList.GetAt(pos).m_pItem : nullptr;
    }
    int UndoCount() const { return static_cast<int>(m_doc.m_UndoManager.m_UndoList.GetCount()); }
    CFPoint Doc(CPoint point) const { return m_pView->ClientToDoc(point); }

    void Click(CPoint point, UINT nFlags = 0)
    {
        m_driver.LButtonDown(m_pView, point, nFlags);
        m_driver.LButtonUp(m_pView, point, nFlags);
    }
    // A press, a drag to the release point and the release.
    void Drag(CPoint from, CPoint to, UINT nFlags = 0)
    {
        m_driver.LButtonDown(m_pView, from, nFlags);
        m_driver.MouseMove(m_pView, to, nFlags | MK_LBUTTON);
        m_driver.LButtonUp(m_pView, to, nFlags);
    }
    QImage Surface() { return m_driver.SurfaceImage(m_pView); }

    // The document outlives the window (the view leaves it when destroyed).
    COrvantaDoc m_doc;
    platform::ui::CTestDriver m_driver;
    COrvantaView* m_pView = nullptr;
};

} // namespace drawingviewtest
