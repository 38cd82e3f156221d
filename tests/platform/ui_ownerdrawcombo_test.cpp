// An owner-drawn drop-down list opens with rows as tall as its item height: the height its
// parent gave when asked, or that of the combo's ordinary rows where the parent does not
// answer. Rows shorter than that cut off what the parent draws into them (the fill-with-lines
// colour list's names).
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

constexpr UINT kComboId = 100;
constexpr int kMeasuredHeight = 24;
constexpr int kUnmeasured = 0;
constexpr int kRows = 3;
const char* const kRowTexts[kRows] = {"Empty", "上一次", "新颜色..."};

// A parent that answers the combo's measuring with a height of its choice (none for 0) and
// draws nothing.
class CMeasuringParent : public CWnd {
public:
    explicit CMeasuringParent(int nHeight) : m_nHeight(nHeight) {}
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        if (m_nHeight == kUnmeasured) {
            CWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
            return;
        }
        lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nHeight);
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) override {}

private:
    int m_nHeight;
};

TEST(UiOwnerDrawCombo, TheOpenListsRowsAreTheItemHeight)
{
    for (const int nParentHeight : {kMeasuredHeight, kUnmeasured}) {
        SCOPED_TRACE(nParentHeight == kUnmeasured ? "the parent does not measure" : "the parent measures");
        platform::ui::CTestDriver driver;
        CMeasuringParent parent(nParentHeight);
        ASSERT_TRUE(driver.CreateTopLevel(&parent, CRect(0, 0, 200, 200)));
        CComboBox combo;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED
                                     | CBS_HASSTRINGS,
                                 CRect(10, 10, 110, 150), &parent, kComboId));
        for (const char* pszText : kRowTexts)
            combo.AddString(pszText);
        combo.SetCurSel(0);
        auto* pWidget = qobject_cast<QComboBox*>(platform::ui::WidgetOf(&combo));
        ASSERT_NE(pWidget, nullptr);
        const int nItemHeight = combo.GetItemHeight(0);
        if (nParentHeight != kUnmeasured)
            EXPECT_EQ(nItemHeight, nParentHeight);
        else
            EXPECT_GT(nItemHeight, pWidget->fontMetrics().height());
        pWidget->showPopup();
        QApplication::processEvents();
        QAbstractItemView* pView = pWidget->view();
        for (int i = 0; i < kRows; ++i)
            EXPECT_EQ(pView->visualRect(pView->model()->index(i, 0)).height(), nItemHeight) << "row " << i;
        pWidget->hidePopup();
        parent.DestroyWindow();
    }
}

} // namespace
