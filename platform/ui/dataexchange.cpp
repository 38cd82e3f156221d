/*
 * Moves values between a dialog's controls and program variables, in the direction
 * m_bSaveAndValidate gives, and checks them. A DDX_ function prepares its control through the
 * CDataExchange and then reads or writes it; a DDV_ function checks the value afterwards and
 * relies on the control prepared last. Bad input shows a prompt, after which Fail puts the focus
 * in the control and throws, so the exchanges that follow are skipped. Live exchanges are chained
 * through g_pCurrentExchange, which is how a prompt finds the dialog it belongs to.
 */
#include "platform/ui/dataexchange.h"

#include "platform/core/debug.h"
#include "platform/core/stringtable.h"
#include "platform/core/textcodec.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/wnd.h"

#include <charconv>
#include <cmath>
#include <limits>

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException()
{
    // Thrown as a pointer to a heap object, so a handler has to catch a pointer type, not a
    // reference.
    throw new CUserException;
}

namespace platform::ui {

namespace {

// Each row has the id, the English text and the Chinese text. Both texts need the same %1 and %2,
// since Prompt fills whichever one is loaded.
const platform::StringTableEntry kDialogTexts[] = {
    {AFX_IDP_PARSE_INT, "Please enter an integer.", "请输入一个整数。"},
    {AFX_IDP_PARSE_REAL, "Please enter a number.", "请输入一个数字。"},
    {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2.", "请输入一个介于 %1 和 %2 之间的整数。"},
    {AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2.", "请输入一个介于 %1 和 %2 之间的数字。"},
    {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters.", "请输入不超过 %1 个字符。"},
    {AFX_IDP_PARSE_RADIO_BUTTON, "Please select a button.", "请选择一个按钮。"},
    {AFX_IDP_PARSE_BYTE, "Please enter an integer between 0 and 255.", "请输入一个介于 0 和 255 之间的整数。"},
    {AFX_IDP_PARSE_UINT, "Please enter a positive integer.", "请输入一个正整数。"},
};

HINSTANCE DialogTexts()
{
    // The module handle is kept, so the table is registered once however many exchanges ask for
    // it.
    static HINSTANCE hModule = nullptr;
    if (hModule == nullptr)
        hModule = platform::RegisterStringTable("platform_ui", kDialogTexts);
    return hModule;
}

CString LoadText(UINT nID)
{
    CString str;
    platform::LoadStringFrom(DialogTexts(), nID, str);
    return str;
}

// The prompt is the dialog's whose field failed: that dialog is made the active window first,
// so that the box is its own and, as the box goes, the window manager gives the keyboard back
// to it, where the check puts the focus (in the field). Owned by the window the user went to
// (the drawing clicked while a panel's field was wrong), the box would hand the keyboard to
// that window as it went: the field lost the focus once more and checked again, a new prompt
// after every OK.
void ActivateFailingDialog()
{
    const CDataExchange* pDX = CDataExchange::Current();
    // With no exchange running, or one without a live dialog window, the box simply comes up over
    // whatever is active.
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr || pDX->m_pDlgWnd->m_hWnd == nullptr)
        return;
    // The dialog's own window (a page's sheet), not the frame that owns a panel.
    const HWND hTop = TopLevelOf(pDX->m_pDlgWnd->m_hWnd);
    // A hidden or disabled window is not activated, and one that is already active is left alone.
    if (::IsWindowVisible(hTop) && ::IsWindowEnabled(hTop) && ::GetActiveWindow() != hTop)
        ::SetActiveWindow(hTop);
}

// Callers run pDX->Fail() after this returns, so the box is gone before the focus moves to the
// field. A null argument leaves its placeholder in the text.
void Prompt(UINT nID, LPCTSTR lpsz1 = nullptr, LPCTSTR lpsz2 = nullptr)
{
    ActivateFailingDialog();
    CString str = LoadText(nID);
    if (lpsz1 != nullptr)
        str.Replace("%1", lpsz1);
    if (lpsz2 != nullptr)
        str.Replace("%2", lpsz2);
    AfxMessageBox(str, MB_ICONEXCLAMATION);
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// The text without blanks around it.
std::string_view Trimmed(const CString& str)
{
    // The view points into str's own buffer, so str has to outlive the result.
    std::string_view s(str.c_str(), static_cast<size_t>(str.GetLength()));
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A whole decimal integer of the type's range.
template <class T>
bool ParseInteger(const CString& text, T& value)
{
    // The sign is taken off here because from_chars accepts no '+', and no '-' for an unsigned
    // result. A second sign, as in "+-5", is therefore refused.
    std::string_view s = Trimmed(text);
    bool bNegative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        bNegative = s.front() == '-';
        s.remove_prefix(1);
    }
    // An unsigned type refuses any minus sign, even "-0".
    if (s.empty() || (bNegative && std::is_unsigned_v<T>))
        return false;
    unsigned long long magnitude = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // The number must use up the whole text: "12x" stops at the x and is refused, as is a value
    // too big for unsigned long long.
    if (ec != std::errc() || p != s.data() + s.size())
        return false;
    if (bNegative) {
        // The size of T's minimum, worked out without overflowing: for short, -(-32768 + 1) + 1 =
        // 32768.
        const unsigned long long limit = static_cast<unsigned long long>(-(static_cast<long long>(std::numeric_limits<T>::min()) + 1)) + 1;
        if (magnitude > limit)
            return false;
        // Subtracting 1 first keeps the minimum in range: 32768 becomes -32767 - 1 = -32768. For
        // "-0" the subtraction wraps round, converts to -1, and the result is again 0.
        value = static_cast<T>(-static_cast<long long>(magnitude - 1) - 1);
        return true;
    }
    if (magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        return false;
    value = static_cast<T>(magnitude);
    return true;
}

// A finite number in the C locale's form.
bool ParseReal(const CString& text, double& value)
{
    // from_chars reads a leading minus itself but not a plus. It always expects a point for
    // decimals, so "1,5" stops at the comma and is refused.
    std::string_view s = Trimmed(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    double d = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The isfinite test is needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d))
        return false;
    value = d;
    return true;
}

// Writes the control's text only when it changes, so that an unchanged field sends no
// change notification.
void SetWindowTextIfChanged(HWND hWnd, const CString& str)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (pWnd == nullptr)
        return;
    CString old;
    pWnd->GetWindowText(old);
    if (old != str)
        pWnd->SetWindowText(str);
}

// Gives an empty string when the handle has no CWnd; the number parsers then refuse it like an
// empty field.
CString WindowText(HWND hWnd)
{
    CString str;
    if (CWnd* pWnd = CWnd::FromHandle(hWnd))
        pWnd->GetWindowText(str);
    return str;
}

template <class T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Parsed into a local, because Fail throws: the caller's variable keeps its old value when
        // the text is wrong.
        T v{};
        if (!ParseInteger(WindowText(hWnd), v)) {
            Prompt(nIDPrompt);
            pDX->Fail();
        }
        value = v;
    } else {
        CString str;
        // Widened to the longest type, so that two formats serve every integer type.
        if constexpr (std::is_unsigned_v<T>)
            str.Format("%llu", static_cast<unsigned long long>(value));
        else
            str.Format("%lld", static_cast<long long>(value));
        SetWindowTextIfChanged(hWnd, str);
    }
}

template <class T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int nDigits)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double d = 0;
        // The text is read as a double, so the range of T needs its own test: "1e39" is a good
        // double but too large for a float.
        if (!ParseReal(WindowText(hWnd), d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            Prompt(AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        value = static_cast<T>(d);
    } else {
        CString str;
        // nDigits hides the noise of widening: 0.1f is 0.10000000149... as a double but shows as
        // 0.1 with 6 digits. Large values take the exponent form, 1234567 showing as 1.23457e+06,
        // which ParseReal can read.
        str.Format("%.*g", nDigits, static_cast<double>(value));
        SetWindowTextIfChanged(hWnd, str);
    }
}

// Both limits are allowed values. The callers name T themselves, and its signedness picks the
// format of the limits in the prompt.
template <class T>
void CheckIntRange(CDataExchange* pDX, T value, T minVal, T maxVal, UINT nIDPrompt)
{
    ASSERT(minVal <= maxVal);
    if (value >= minVal && value <= maxVal)
        return;
    if (!pDX->m_bSaveAndValidate)
        return; // a member out of range is shown as it is
    CString strMin, strMax;
    if constexpr (std::is_unsigned_v<T>) {
        strMin.Format("%llu", static_cast<unsigned long long>(minVal));
        strMax.Format("%llu", static_cast<unsigned long long>(maxVal));
    } else {
        strMin.Format("%lld", static_cast<long long>(minVal));
        strMax.Format("%lld", static_cast<long long>(maxVal));
    }
    Prompt(nIDPrompt, strMin, strMax);
    pDX->Fail();
}

// Float callers pass a value and limits that were all floats before widening, so 0.1 typed into a
// float field equals a limit of 0.1f and passes.
void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int nDigits)
{
    ASSERT(minVal <= maxVal);
    if (value >= minVal && value <= maxVal)
        return;
    if (!pDX->m_bSaveAndValidate)
        return;
    CString strMin, strMax;
    strMin.Format("%.*g", nDigits, minVal);
    strMax.Format("%.*g", nDigits, maxVal);
    Prompt(AFX_IDP_PARSE_REAL_RANGE, strMin, strMax);
    pDX->Fail();
}

} // namespace

void RegisterDialogTexts()
{
    DialogTexts();
}

} // namespace platform::ui

using namespace platform::ui;

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    rString.LoadString(nIDS);
    rString.Replace("%1", lpsz1 != nullptr ? lpsz1 : "");
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    AfxFormatString1(rString, nIDS, lpsz1);
    // Has to come after AfxFormatString1, which loads the string and so overwrites rString.
    rString.Replace("%2", lpsz2 != nullptr ? lpsz2 : "");
}

namespace {
// The innermost live exchange, or null when there is none.
CDataExchange* g_pCurrentExchange = nullptr;
} // namespace

// Links itself in front of the exchange that was running, so exchanges can nest. They must end in
// the reverse order, as local variables do.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_pOuter(g_pCurrentExchange)
{
    RegisterDialogTexts();
    g_pCurrentExchange = this;
}

CDataExchange::~CDataExchange()
{
    // Also runs when Fail's exception unwinds the stack, so a failed exchange does not stay
    // current.
    g_pCurrentExchange = m_pOuter;
}

CDataExchange* CDataExchange::Current()
{
    return g_pCurrentExchange;
}

// Remembers the control for whatever comes next: Fail puts the focus there and DDV_MaxChars limits
// its text. That is why a DDV_ call belongs right after the DDX_ call of the same field.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    ASSERT(nIDC != 0 && nIDC != -1); // statics cannot exchange data
    HWND hWnd = nullptr;
    if (m_pDlgWnd != nullptr)
        m_pDlgWnd->GetDlgItem(nIDC, &hWnd);
    ASSERT(hWnd != nullptr); // the template has no control of that id
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it.
    m_bEditLastControl = TRUE;
    return hWnd;
}

// Does not return: it always ends in the throw, so callers need no return after it. An
// m_idLastControl of 0 means that no control has been prepared, and the focus stays where it is.
void CDataExchange::Fail()
{
    if (m_pDlgWnd != nullptr && m_idLastControl != 0) {
        if (CWnd* pCtrl = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            pCtrl->SetFocus();
            // 0 to -1 selects the whole text, so that typing replaces the wrong entry.
            if (m_bEditLastControl)
                pCtrl->SendMessage(EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    // Goes through a UINT, so the byte range is tested here: "300" parses and is stopped by the
    // test below, while "-1" is already refused by the parser, with the same prompt.
    UINT n = value;
    TextInteger(pDX, nIDC, n, AFX_IDP_PARSE_BYTE);
    if (pDX->m_bSaveAndValidate) {
        if (n > 255) {
            Prompt(AFX_IDP_PARSE_BYTE);
            pDX->Fail();
        }
        value = static_cast<BYTE>(n);
    }
}

// The variable's type sets the range: "40000" is refused for a short but accepted for an int.
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_UINT); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextReal(pDX, nIDC, value, std::numeric_limits<float>::digits10); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, std::numeric_limits<double>::digits10); }

// The text is taken as it is, blanks included, and saving it cannot fail here; DDV_MaxChars checks
// the length.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWnd);
    else
        SetWindowTextIfChanged(hWnd, value);
}

// The values are the button states 0 (unchecked), 1 (checked) and 2 (indeterminate). When loading,
// any other value is set to 0 in the caller's variable too.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (pWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(pWnd->SendMessage(BM_GETCHECK));
    } else {
        if (value < 0 || value > 2) {
            TRACE("DDX_Check: value %d out of range\n", value);
            value = 0;
        }
        pWnd->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
    }
}

// nIDC is the first button of the group, and value is the zero-based place of the checked button
// among the group's radio buttons. Loading -1, or any index outside the group, unchecks them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hFirst = pDX->PrepareCtrl(nIDC);
    CWnd* pWnd = CWnd::FromHandle(hFirst);
    if (pWnd == nullptr)
        return;
    ASSERT(pWnd->GetStyle() & WS_GROUP); // the first button of its group
    // Stays -1 when no button of the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int nIndex = 0;
    for (CWnd* p = pWnd; p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
        // The next control with WS_GROUP starts another group. The first button has that style
        // itself, so it is exempt from the test.
        if (p != pWnd && (p->GetStyle() & WS_GROUP))
            break;
        // Asks the control what it is, so other controls in between are passed over without taking
        // an index: radio, label, radio count as 0 and 1.
        if (!(p->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (p->SendMessage(BM_GETCHECK) != 0)
                value = nIndex;
        } else {
            p->SendMessage(BM_SETCHECK, nIndex == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++nIndex;
    }
}

// An index of -1 stands for no selection both ways: CB_GETCURSEL answers CB_ERR (-1), and setting
// -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CWnd* pWnd = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (pWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(pWnd->SendMessage(CB_GETCURSEL));
    else
        pWnd->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<LONG>(index)));
}

namespace {
// Saving takes the combo box's text; loading selects the first item that starts with the
// value (bExact: that is the value), ignoring case, or shows the value in an editable one.
void ComboString(CDataExchange* pDX, int nIDC, CString& value, bool bExact)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (pWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(hWnd);
        return;
    }
    const LPARAM lText = reinterpret_cast<LPARAM>(value.c_str());
    LRESULT i = CB_ERR;
    if (bExact) {
        // A start of -1 searches from the first item. This message only finds the item, so it is
        // selected separately, whereas CB_SELECTSTRING does both.
        i = pWnd->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lText);
        if (i != CB_ERR)
            pWnd->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
    } else {
        i = pWnd->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), lText);
    }
    // A drop-down list has no edit field to hold other text, so for a value that is not in its
    // list the selection is left as it was.
    if (i == CB_ERR && (pWnd->GetStyle() & CBS_TYPEMASK) != CBS_DROPDOWNLIST)
        SetWindowTextIfChanged(hWnd, value);
}
} // namespace

// Matching by prefix means that "10" selects "100" if that item comes first; DDX_CBStringExact
// avoids this.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ComboString(pDX, nIDC, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ComboString(pDX, nIDC, value, true); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CWnd* pWnd = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (pWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(pWnd->SendMessage(LB_GETCURSEL));
    else
        pWnd->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(static_cast<LONG>(index)));
}

// Saving without a selection gives an empty string. Loading selects the first item that starts
// with the value, and the result of the search is not looked at.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* pWnd = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (pWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int i = static_cast<int>(pWnd->SendMessage(LB_GETCURSEL));
        value.Empty();
        if (i >= 0) {
            // The length is asked first, so that the buffer is large enough before LB_GETTEXT
            // writes into it.
            const int n = static_cast<int>(pWnd->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(i)));
            pWnd->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(value.GetBufferSetLength(n)));
            value.ReleaseBuffer();
        }
    } else {
        pWnd->SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
    }
}

// Attaches rControl to the control once; later exchanges find its m_hWnd set and return at once.
// The first exchange therefore has to be a loading one, which the assertion checks.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    ASSERT(!pDX->m_bSaveAndValidate);
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd != nullptr)
        rControl.SubclassWindow(hWnd);
}

// The narrower types are widened so that a few instances of CheckIntRange serve them all; unsigned
// types stay unsigned.
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) { CheckIntRange<unsigned>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE); }
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) { CheckIntRange<long long>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE); }
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckIntRange<long long>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { CheckIntRange<unsigned long long>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE); }
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { CheckIntRange<long long>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE); }

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, std::numeric_limits<float>::digits10);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, std::numeric_limits<double>::digits10);
}

// The limit counts bytes of the GB18030 form, not characters: a common Chinese character takes
// two, so a limit of 10 holds five of them.
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    ASSERT(nChars >= 1);
    // When loading, the value itself is not checked; the limit goes to the control prepared last,
    // so this call must follow that field's DDX_Text.
    if (!pDX->m_bSaveAndValidate) {
        // Typing stops at the limit too.
        if (CWnd* pWnd = pDX->m_pDlgWnd != nullptr ? pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl) : nullptr)
            pWnd->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
        return;
    }
    if (static_cast<long long>(platform::Gb18030FromUtf8(value.str()).size()) > nChars) {
        CString str;
        str.Format("%d", nChars);
        Prompt(AFX_IDP_PARSE_STRING_SIZE, str);
        pDX->Fail();
    }
}
