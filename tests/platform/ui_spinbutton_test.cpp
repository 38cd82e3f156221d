// A spin button's arrows under the mouse, entering through Qt's own input path.
#include "platform/ui/qtbridge.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

constexpr UINT kSpinId = 7;
// Longer than the wait before an arrow held down starts to repeat.
constexpr int kPastTheRepeatDelay = 700;
constexpr QPoint kOnTheUpArrow{18, 15};

// Hears each step; the first one's handler may show a modal window while the button goes up,
// as a message box about the buddy's text does: the release goes nowhere.
class CSpinOwner : public CWnd {
public:
    int nSteps = 0;
    bool bReleaseUnderAModalWindow = false;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (pHdr->code != UDN_DELTAPOS)
            return FALSE;
        ++nSteps;
        if (bReleaseUnderAModalWindow) {
            bReleaseUnderAModalWindow = false;
            QWidget modal;
            modal.setWindowModality(Qt::ApplicationModal);
            modal.show();
            QTest::mouseRelease(platform::ui::WidgetOf(this)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                kOnTheUpArrow);
        }
        *pResult = 0;
        return TRUE;
    }
};

// An arrow whose release a modal window took steps once; it does not go on stepping by itself.
TEST(UiSpinButton, APressWhoseReleaseAModalWindowTookStepsOnce)
{
    platform::ui::CTestDriver driver;
    CSpinOwner owner;
    ASSERT_TRUE(driver.CreateTopLevel(&owner, CRect(0, 0, 100, 100)));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(10, 10, 26, 40), &owner, kSpinId));
    spin.SetRange32(0, 100);
    owner.bReleaseUnderAModalWindow = true;
    QWindow* pWindow = platform::ui::WidgetOf(&owner)->windowHandle();
    QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, kOnTheUpArrow);
    driver.PumpFor(kPastTheRepeatDelay);
    EXPECT_EQ(owner.nSteps, 1) << "the arrow went on stepping";
    // A press that ends on the arrow itself steps once too.
    QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier, kOnTheUpArrow);
    driver.PumpFor(kPastTheRepeatDelay);
    EXPECT_EQ(owner.nSteps, 2);
}

} // namespace
