// Dialog data exchange: CDataExchange, the DDX_ functions that move values between members
// and controls, and the DDV_ checks.
//
// While saving (m_bSaveAndValidate TRUE) a value that does not read, or a check that fails,
// shows the class library's standard prompt (in the string table's language), puts the
// focus on the control concerned (an edit's text selected) and makes UpdateData return
// FALSE. Loading never prompts: a member out of its range is shown as it is.
//
// Numbers are written and read in the C locale: integers in decimal, double with 15 and
// float with 6 significant digits ("%.*g"). An integer text may have blanks around it and a
// sign; anything else, an empty text or a value the type cannot hold is not an integer.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

class CWnd;

// Thrown (as a pointer) by CDataExchange::Fail; UpdateData catches it.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
};
[[noreturn]] void AfxThrowUserException();

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    ~CDataExchange();
    CDataExchange(const CDataExchange&) = delete;
    CDataExchange& operator=(const CDataExchange&) = delete;

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control of an id (asserts when there is none), remembered for Fail.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Focuses the last prepared control and throws CUserException.
    [[noreturn]] void Fail();

    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    // The exchange running now (the innermost), whose prompts are its dialog's.
    static CDataExchange* Current();

private:
    CDataExchange* m_pOuter;
};

// Ids of the standard prompts in the string table.
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF113;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;
constexpr UINT AFX_IDP_PARSE_RADIO_BUTTON = 0xF115;
constexpr UINT AFX_IDP_PARSE_BYTE = 0xF116;
constexpr UINT AFX_IDP_PARSE_UINT = 0xF117;

namespace platform::ui {
// Registers the dialog layer's texts (the prompts); done on the first data exchange too.
void RegisterDialogTexts();
} // namespace platform::ui

// "%1" and "%2" of a text replaced.
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value); // DWORD is the same type
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Check boxes: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The first radio button of a group (WS_GROUP): the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Saving: the combo box's text. Loading: the first item starting with the value (ignoring
// case) is selected; an editable combo box shows the value when none does.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// Binds a control object to the control of an id (once; SubclassWindow).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
// The text's length in bytes of the Chinese ANSI code page, the measure of stored names.
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);
