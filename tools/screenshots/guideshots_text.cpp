// The guide's text and barcode: a line of Latin and Chinese typed onto the plate, and an
// EAN-13 barcode placed with a click.
#include "tools/screenshots/guideshots.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/barcodeencoders.h"
#include "Dudoviza/text/pbarcodedlg.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/texttoolbar.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

void CGuideShots::ShootText()
{
    m_pszStep = "text";
    DeselectAll();
    Command(ID_TOOL_TEXT);
    // The size box of the text bar gives the size of the text typed next.
    CTextToolBar& bar = Frame()->m_wndTextBar;
    bar.m_wndSizeBox.SetWindowText("");
    platform::ui::EnterText(m_program.Driver(), &bar, IDC_TEXTBAR_FONTSIZE, "28");
    // The keys go back to the drawing, as the click on the page gives them; the size box shows
    // no caret then.
    View()->SetFocus();
    ClickAt(100, 745);
    m_program.Driver().TypeText(View(), "Vellumet Bank  ");
    // Chinese comes from the input method, one committed word at a time.
    m_program.Driver().CommitInputMethod(View(), "壹佰圆");
    m_program.Driver().Pump();
    ShootFrame("text.png");
    Command(ID_TOOL_SELECT);
    Expect(dynamic_cast<CTextItem*>(LastItem()) != nullptr, "a text object");
}

void CGuideShots::ShootBarcode()
{
    m_pszStep = "barcode";
    DeselectAll();
    {
        // The dialog opens with the last settings: an EAN-13 number, as a user leaves it.
        CPBarCodeDlg settings(nullptr);
        settings.LoadSettings();
        settings.SetBarcodeType(BARCODE_EAN13);
        settings.m_strData = "400638133393";
        settings.EncodeBarcode();
        settings.SaveSettings();
    }
    const int nBefore = ItemCount();
    AnswerAndShoot("barcode-dialog.png", nullptr, [this](CWnd* pDialog) {
        m_program.Driver().ClickButton(pDialog, IDOK);
        m_program.Driver().Later([this] { ClickAt(385, 315); });
    });
    Command(ID_BARCODES);
    Expect(ItemCount() == nBefore + 1 && dynamic_cast<CGroupItem*>(LastItem()) != nullptr, "a barcode group");
    ShootFrame("barcode.png");
}
