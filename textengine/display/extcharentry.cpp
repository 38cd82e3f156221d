// The palette's entry controls: the numeral sets (number type, number, "使用十廿卅", bold,
// send) and the added-mark set (main and added character, offset, distance, position, send).
#include "textengine/display/extcharwnd.h"

#include "outside/quillan1/pwnumber.h"
#include "outside/quillan1/pwnumbercodes.h"
#include "platform/core/textcodec.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/focus.h"
#include "platform/ui/listbox.h"
#include "platform/ui/message.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/static.h"
#include "textengine/display/extcharcodes.h"
#include "textengine/display/extcharids.h"
#include "textengine/display/textengineapp.h"
#include "textengine/include/extchar.h"

#include <string>

namespace {

// Returns the text by value, so the caller's temporary lives until the Create call that uses it
// has ended.
CString EntryText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

// Where the controls sit in the client area (pixels).
struct EntryPlace {
    // IDC_STATIC marks a label that is not looked up again; the other ids are found through
    // GetDlgItem or named in the message map.
    int nID;
    int left, top, right, bottom;
};
// The places must fit the six visible rows of ten 24-pixel cells, 240 x 144 pixels; the rightmost
// edge is 236 and the lowest 122.
constexpr EntryPlace kNumTypeLabel = {IDC_STATIC, 4, 4, 104, 20};
constexpr EntryPlace kNumTypeList = {IDC_EXTNUM_TYPE, 4, 22, 104, 98};
constexpr EntryPlace kNumNumberLabel = {IDC_STATIC, 110, 6, 160, 22};
constexpr EntryPlace kNumNumberEdit = {IDC_EXTNUM_NUMBER, 160, 4, 236, 24};
constexpr EntryPlace kNumShiNianSa = {IDC_EXTNUM_SHINIANSA, 110, 28, 236, 46};
constexpr EntryPlace kNumBold = {IDC_EXTNUM_BOLD, 110, 50, 170, 68};
constexpr EntryPlace kNumSend = {IDC_EXTNUM_SEND, 176, 48, 236, 70};
constexpr EntryPlace kNumTypeName = {IDC_EXTNUM_TYPENAME, 110, 76, 236, 94};
// The label ends at x = 52 because the painted preview starts at x = 54, y = 102
// (extcharpaint.cpp); a wider label would cover the first glyph.
constexpr EntryPlace kNumResult = {IDC_EXTNUM_RESULT, 4, 106, 52, 122};

constexpr EntryPlace kMarkLabels[] = {{IDC_EXTMARK_MAINLABEL, 4, 6, 50, 22},
                                      {IDC_EXTMARK_ADDEDLABEL, 4, 30, 50, 46},
                                      {IDC_EXTMARK_OFFSETLABEL, 4, 54, 50, 70},
                                      {IDC_EXTMARK_DISTANCELABEL, 4, 78, 50, 94}};
// Parallel to kMarkLabels: entry i is the text of label i, so both change together.
constexpr UINT kMarkLabelTexts[] = {IDS_EXTMARK_MAIN, IDS_EXTMARK_ADDED, IDS_EXTMARK_OFFSET, IDS_EXTMARK_DISTANCE};
// The order matches texts[] in CreateMarkControls: main, added, offset, distance.
constexpr EntryPlace kMarkEdits[] = {{IDC_EXTMARK_MAIN, 52, 4, 100, 24},
                                     {IDC_EXTMARK_ADDED, 52, 28, 100, 48},
                                     {IDC_EXTMARK_OFFSET, 52, 52, 100, 72},
                                     {IDC_EXTMARK_DISTANCE, 52, 76, 100, 96}};
constexpr EntryPlace kMarkPositionList = {IDC_EXTMARK_POSITION, 106, 4, 180, 74};
constexpr EntryPlace kMarkSend = {IDC_EXTMARK_SEND, 186, 4, 236, 26};
// One list line for each position value, EXTMARK_ABOVE (0) to EXTMARK_RIGHT (3).
constexpr int kMarkPositions = 4;

CRect RectOf(const EntryPlace& place)
{
    return CRect(place.left, place.top, place.right, place.bottom);
}


} // namespace

// Takes over the control and returns a plain pointer to it, valid until DestroyControls.
CWnd* EXTCHARWND::AddControl(std::unique_ptr<CWnd> pControl)
{
    m_controls.push_back(std::move(pControl));
    return m_controls.back().get();
}

// Each window goes before its object, since a window that outlived its object would still send
// messages to it. A control whose window is already gone is just freed. OnSelectSet calls this
// before it builds a set, OnClose when the host closes the palette.
void EXTCHARWND::DestroyControls()
{
    for (std::unique_ptr<CWnd>& p : m_controls)
        if (p->m_hWnd != nullptr)
            p->DestroyWindow();
    m_controls.clear();
}

namespace {

// Gives the typed pointer needed for the class's own Create, while holder owns the object.
// AddControl must empty holder before the next MakeControl, which would otherwise free the control
// it still holds.
template <class T>
T* MakeControl(std::unique_ptr<CWnd>& holder)
{
    auto p = std::make_unique<T>();
    T* raw = p.get();
    holder = std::move(p);
    return raw;
}

} // namespace

void EXTCHARWND::CreateNumeralControls()
{
    const DWORD dwChild = WS_CHILD | WS_VISIBLE;
    // The Arabic bit follows the set, while the type and number bits carry over from the set shown
    // before.
    m_dwNumeral = m_nCurrentSet == EXTSET_ARABIC ? (m_dwNumeral | EXTNUM_ARABIC) : (m_dwNumeral & ~EXTNUM_ARABIC);
    std::unique_ptr<CWnd> holder;
    MakeControl<CStatic>(holder)->Create(EntryText(IDS_EXTNUM_CHARS), dwChild, RectOf(kNumTypeLabel), this);
    AddControl(std::move(holder));
    auto* pList = MakeControl<CListBox>(holder);
    pList->Create(dwChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, RectOf(kNumTypeList), this, kNumTypeList.nID);
    AddControl(std::move(holder));
    // Needs the list's window, so it comes after Create. Selecting by message raises no
    // LBN_SELCHANGE, so m_dwNumeral stays as it is.
    FillPWNumberTypeListBox(pList->m_hWnd, NumeralType(m_dwNumeral));
    if (m_nCurrentSet == EXTSET_CHINESE) {
        // A new check box starts unchecked, so the bit is cleared to agree with it.
        m_dwNumeral &= ~EXTNUM_SHINIANSA;
        MakeControl<CButton>(holder)->Create(EntryText(IDS_EXTNUM_SHINIANSA), dwChild | BS_AUTOCHECKBOX,
                                             RectOf(kNumShiNianSa), this, kNumShiNianSa.nID);
        AddControl(std::move(holder));
    }
    MakeControl<CStatic>(holder)->Create(EntryText(IDS_EXTNUM_NUMBER), dwChild, RectOf(kNumNumberLabel), this);
    AddControl(std::move(holder));
    auto* pEdit = MakeControl<CEdit>(holder);
    pEdit->Create(dwChild | WS_BORDER | ES_AUTOHSCROLL, RectOf(kNumNumberEdit), this, kNumNumberEdit.nID);
    AddControl(std::move(holder));
    // Text set by program also raises EN_CHANGE in a single-line edit, so OnNumberChange runs here
    // and can already find the edit by its id.
    pEdit->SetWindowText("0");
    MakeControl<CButton>(holder)->Create(EntryText(IDS_EXTCHAR_SEND), dwChild | BS_PUSHBUTTON, RectOf(kNumSend), this,
                                         kNumSend.nID);
    AddControl(std::move(holder));
    MakeControl<CStatic>(holder)->Create(EntryText(IDS_EXTNUM_RESULT), dwChild, RectOf(kNumResult), this,
                                         kNumResult.nID);
    AddControl(std::move(holder));
    MakeControl<CStatic>(holder)->Create("", dwChild, RectOf(kNumTypeName), this, kNumTypeName.nID);
    AddControl(std::move(holder));
    auto* pBold = MakeControl<CButton>(holder);
    pBold->Create(EntryText(IDS_EXTNUM_BOLD), dwChild | BS_AUTOCHECKBOX, RectOf(kNumBold), this, kNumBold.nID);
    AddControl(std::move(holder));
    // m_bBold outlives the controls, so the choice is put back when a numeral set is built again.
    pBold->SetCheck(m_bBold ? BST_CHECKED : BST_UNCHECKED);
    // Comes last because it looks up the type name label, which was created empty.
    UpdateTypeLabel();
}

void EXTCHARWND::CreateMarkControls()
{
    const DWORD dwChild = WS_CHILD | WS_VISIBLE;
    std::unique_ptr<CWnd> holder;
    for (size_t i = 0; i < std::size(kMarkLabels); ++i) {
        MakeControl<CStatic>(holder)->Create(EntryText(kMarkLabelTexts[i]), dwChild, RectOf(kMarkLabels[i]), this,
                                             kMarkLabels[i].nID);
        AddControl(std::move(holder));
    }
    // All four texts are made before the first edit is filled: filling one raises EN_CHANGE, and
    // the handlers write to the same members.
    const CString texts[] = {ExtCodeText(m_wMainChar), ExtCodeText(m_wAddedChar), CString(std::to_string(MarkOffset(m_wPlacement))),
                             CString(std::to_string(MarkDistance(m_wPlacement)))};
    for (size_t i = 0; i < std::size(kMarkEdits); ++i) {
        auto* pEdit = MakeControl<CEdit>(holder);
        pEdit->Create(dwChild | WS_BORDER | ES_AUTOHSCROLL, RectOf(kMarkEdits[i]), this, kMarkEdits[i].nID);
        AddControl(std::move(holder));
        pEdit->SetWindowText(texts[i]);
    }
    auto* pList = MakeControl<CListBox>(holder);
    pList->Create(dwChild | WS_BORDER | LBS_NOTIFY, RectOf(kMarkPositionList), this, kMarkPositionList.nID);
    AddControl(std::move(holder));
    // The position names follow the PWTYPE_COUNT type names in the same text source. The list has
    // no LBS_SORT, so a line's index stays equal to its position value.
    for (int i = 0; i < kMarkPositions; ++i)
        pList->AddString(GetNumberTypeText(PWTYPE_COUNT + i));
    pList->SetCurSel(MarkPosition(m_wPlacement));
    MakeControl<CButton>(holder)->Create(EntryText(IDS_EXTCHAR_SEND), dwChild | BS_PUSHBUTTON, RectOf(kMarkSend),
                                         this, kMarkSend.nID);
    AddControl(std::move(holder));
}

// ---------------------------------------------------------------------------- Numeral sets

int EXTCHARWND::CurrentNumeralCodes(WORD* pCodes) const
{
    // pCodes must have room for PWNUMBER_MAXCODES codes. Bold exchanges codes in place and leaves
    // the count alone, so preview and send get the same row from here.
    int nCount = 0;
    GetPWNumberCode(NumeralNumber(m_dwNumeral), (m_dwNumeral & EXTNUM_ARABIC) != 0, NumeralType(m_dwNumeral),
                    (m_dwNumeral & EXTNUM_SHINIANSA) != 0, pCodes, &nCount);
    if (m_bBold)
        MakeBoldNumeralCodes(pCodes, nCount);
    return nCount;
}

void EXTCHARWND::UpdateTypeLabel()
{
    // The label exists just while a numeral set is shown, hence the test.
    if (CWnd* p = GetDlgItem(IDC_EXTNUM_TYPENAME))
        p->SetWindowText(GetNumberTypeText(NumeralType(m_dwNumeral)));
}

void EXTCHARWND::RedrawPreview()
{
    Invalidate();
}

void EXTCHARWND::OnNumberChange()
{
    CWnd* pEdit = GetDlgItem(IDC_EXTNUM_NUMBER);
    if (pEdit == nullptr)
        return;
    CString text;
    pEdit->GetWindowText(text);
    int nNumber = 0;
    // A refused entry keeps the last accepted number, which preview and send go on using. The
    // limit depends on the type: 250 is refused for type 3 (below 100) and taken for type 4 (below
    // 1000).
    if (!NumeralEntryOf(text, m_nCurrentSet, NumeralType(m_dwNumeral), &nNumber))
        return;
    // The number lies in bits 6-15: 12 becomes 0x0300, and with type 3 and the Arabic bit the word
    // is 0x030D. The largest entry, 999, gives 0xF9C0 and still fits the mask.
    m_dwNumeral = (m_dwNumeral & ~EXTNUM_NUMBERMASK) | (DWORD(nNumber) << EXTNUM_NUMBERSHIFT);
    RedrawPreview();
}

void EXTCHARWND::OnNumberTypeChange()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_EXTNUM_TYPE));
    if (pList == nullptr || pList->GetCurSel() < 0)
        return;
    // The list was filled in type order, so the index is the type: 5 is stored as 0x0014. No
    // selection (-1) was turned away above, as it would set bits outside the field.
    m_dwNumeral = (m_dwNumeral & ~EXTNUM_TYPEMASK) | (DWORD(pList->GetCurSel()) << EXTNUM_TYPESHIFT);
    UpdateTypeLabel();
    RedrawPreview();
}

void EXTCHARWND::OnShiNianSaChange()
{
    auto* pCheck = static_cast<CButton*>(GetDlgItem(IDC_EXTNUM_SHINIANSA));
    if (pCheck == nullptr)
        return;
    // An automatic check box has already changed its state when BN_CLICKED arrives, so GetCheck
    // gives the new one.
    m_dwNumeral = pCheck->GetCheck() == BST_CHECKED ? (m_dwNumeral | EXTNUM_SHINIANSA) : (m_dwNumeral & ~EXTNUM_SHINIANSA);
    UpdateTypeLabel();
    RedrawPreview();
}

void EXTCHARWND::OnBoldChange()
{
    auto* pCheck = static_cast<CButton*>(GetDlgItem(IDC_EXTNUM_BOLD));
    if (pCheck != nullptr)
        m_bBold = pCheck->GetCheck() == BST_CHECKED;
    RedrawPreview();
}

void EXTCHARWND::OnNumberSend()
{
    WORD codes[PWNUMBER_MAXCODES];
    const int nCount = CurrentNumeralCodes(codes);
    // No codes for this number and type: a beep instead of a message. The focus is returned here
    // because SendCodes, which otherwise does it, is skipped.
    if (nCount == 0) {
        MessageBeep(MB_OK);
        ::SetFocus(m_hOwner);
        return;
    }
    SendCodes(codes, nCount);
}

// ---------------------------------------------------------------------------- Added marks

void EXTCHARWND::OnMarkCharChange(UINT nID)
{
    CString text;
    if (CWnd* p = GetDlgItem(nID))
        p->GetWindowText(text);
    const WORD wCode = MarkCharOf(text);
    // An emptied entry keeps the last character, so clearing the field to type another does not
    // blank the preview. A single byte takes its full-width form: "A" (0x41) is stored as 0xA3C1.
    if (wCode == 0)
        return;
    (nID == IDC_EXTMARK_MAIN ? m_wMainChar : m_wAddedChar) = wCode;
    RedrawPreview();
}

void EXTCHARWND::OnMarkNumberChange(UINT nID)
{
    CString text;
    if (CWnd* p = GetDlgItem(nID))
        p->GetWindowText(text);
    // Both numbers start from the stored word, so the one not being edited survives. An offset of
    // "12" is stored as 9, and an empty entry gives the default 5; the text in the edit is left as
    // typed.
    int nOffset = MarkOffset(m_wPlacement), nDistance = MarkDistance(m_wPlacement);
    if (nID == IDC_EXTMARK_OFFSET)
        nOffset = MarkNumberOf(text, EXTMARK_DEFOFFSET, EXTMARK_MAXOFFSET);
    else
        nDistance = MarkNumberOf(text, EXTMARK_DEFDISTANCE, EXTMARK_MAXDISTANCE);
    m_wPlacement = MakeMarkPlacement(MarkPosition(m_wPlacement), nOffset, nDistance);
    RedrawPreview();
}

void EXTCHARWND::OnMarkPositionChange()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_EXTMARK_POSITION));
    if (pList == nullptr || pList->GetCurSel() < 0)
        return;
    // The index is the position value: right (3) with offset 5 and distance 3 gives 0x3503.
    m_wPlacement = MakeMarkPlacement(pList->GetCurSel(), MarkOffset(m_wPlacement), MarkDistance(m_wPlacement));
    RedrawPreview();
}

// The message packs the placement in another order than m_wPlacement: below, offset 5, distance 3
// is stored as 0x3501 but sent as 0x153. The main character goes in the low word of LPARAM, the
// added one in the high word.
void EXTCHARWND::OnMarkSend()
{
    ::SendMessage(m_hOwner, m_nComposeMessage, ComposeWParam(m_wPlacement), ComposeLParam(m_wMainChar, m_wAddedChar));
    ::SetFocus(m_hOwner);
}
