// The guide's patterns: a rosette (a sine curve copied around a circle), a linear relief in
// the oval and a lace grown from the free curve.
#include "tools/screenshots/guideshots.h"

#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/dialogs/linereliefdlg.h"
#include "Dudoviza/dialogs/sinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/generators/lacemakerdlg.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

namespace {

// The rosette's middle on the page, in points.
constexpr double kRosetteX = 297;
constexpr double kRosetteY = 530;

} // namespace

void CGuideShots::ShootRosette()
{
    m_pszStep = "rosette";
    DeselectAll();
    const int nBefore = ItemCount();
    // The Sine Curve dialog's wave as it comes, one and a half wave lengths long; the curve
    // starts where the page is clicked.
    AnswerAndShoot(
        "sine-dialog.png",
        [this](CWnd* pDialog) { platform::ui::EnterText(m_program.Driver(), pDialog, IDC_SINE_WIDTH, "120"); },
        [this](CWnd* pDialog) {
            platform::ui::ClickButtonWithMouse(m_program.Driver(), pDialog, IDOK);
            m_program.Driver().Later([this] { ClickAt(kRosetteX, kRosetteY); });
        });
    Command(ID_TOOL_SINECURVE);
    Expect(ItemCount() == nBefore + 1, "a sine curve");

    // Twenty-four copies, each turned a further 15 degrees round the rosette's middle, which
    // is picked with a click.
    Select(LastItem());
    AnswerAndShoot(
        "array-dialog.png",
        [this](CWnd* pDialog) {
            platform::ui::EnterText(m_program.Driver(), pDialog, IDC_ARRAY_NUM, "24");
            platform::ui::EnterText(m_program.Driver(), pDialog, IDC_ARRAY_ANGLE, "15");
            m_program.Driver().SetCheck(pDialog, IDC_ARRAY_ROTATE, BST_CHECKED);
        },
        [this](CWnd* pDialog) {
            platform::ui::ClickButtonWithMouse(m_program.Driver(), pDialog, IDOK);
            m_program.Driver().Later([this] { ClickAt(kRosetteX, kRosetteY); });
        });
    Command(ID_ARRAY_CIRCLE);
    Expect(dynamic_cast<CGroupItem*>(LastItem()) != nullptr, "the copies as one group");
    ShootFrame("rosette.png");
}

void CGuideShots::ShootRelief()
{
    m_pszStep = "relief";
    Select(m_pOval);
    const int nBefore = ItemCount();
    AnswerAndShoot(
        "relief-dialog.png",
        [this](CWnd* pDialog) { platform::ui::EnterText(m_program.Driver(), pDialog, IDC_RELIEF_ANGLE, "30"); },
        [this](CWnd* pDialog) { platform::ui::ClickButtonWithMouse(m_program.Driver(), pDialog, IDOK); });
    Command(ID_LINEAR_RELIEF);
    // The relief takes the oval's place.
    Expect(ItemCount() == nBefore && LastItem() != m_pOval, "the oval turned into a relief");
    m_pOval = nullptr;
    ShootFrame("relief.png");
}

void CGuideShots::ShootLace()
{
    m_pszStep = "lace";
    Select(m_pLacePath);
    const int nBefore = ItemCount();
    AnswerAndShoot(
        "lace-dialog.png",
        [this](CWnd* pDialog) {
            platform::ui::EnterText(m_program.Driver(), pDialog, IDC_LACE_WIDTH, "480");
            platform::ui::EnterText(m_program.Driver(), pDialog, IDC_LACE_HEIGHT, "490");
        },
        [this](CWnd* pDialog) { platform::ui::ClickButtonWithMouse(m_program.Driver(), pDialog, IDOK); });
    Command(ID_LACE);
    Expect(ItemCount() == nBefore + 1, "a lace border");
    DeselectAll();
    ShootFrame("lace.png");
}
