#include "platform/ui/edit.h"

#include "platform/core/textcodec.h"
#include "platform/ui/controlproc.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/multilineedit.h"

#include <cstring>

#include <QLineEdit>
#include <QValidator>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace platform::ui {

namespace {

// The default limit of a one-line edit.
constexpr int kDefaultLimit = 0x7FFFFFFE;

// Refuses typing that would break the limit or, with ES_NUMBER, anything but digits.
class EditValidator : public QValidator {
public:
    explicit EditValidator(QObject* pParent) : QValidator(pParent) {}
    int nLimit = kDefaultLimit;
    bool bNumber = false;

    State validate(QString& input, int&) const override
    {
        if (bNumber) {
            for (QChar ch : input) {
                if (!ch.isDigit() || ch.unicode() > 0x7F) {
                    MessageBeep(MB_OK);
                    return Invalid;
                }
            }
        }
        if (static_cast<long long>(platform::Gb18030FromUtf8(input.toUtf8().toStdString()).size()) > nLimit) {
            MessageBeep(MB_OK);
            return Invalid;
        }
        return Acceptable;
    }
};

class EditControl : public ControlBase {
public:
    QLineEdit* Line() const { return static_cast<QLineEdit*>(Widget()); }

    void OnCreated(const CString& strText) override
    {
        QLineEdit* pLine = Line();
        m_pValidator = new EditValidator(pLine);
        m_pValidator->bNumber = (Style() & ES_NUMBER) != 0;
        pLine->setValidator(m_pValidator);
        pLine->setFrame(true);
        pLine->setReadOnly((Style() & ES_READONLY) != 0);
        if (Style() & ES_PASSWORD)
            pLine->setEchoMode(QLineEdit::Password);
        const DWORD align = Style() & (ES_CENTER | ES_RIGHT);
        pLine->setAlignment((align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        SetTextQuietly(ToQString(strText));
        // Only the user's editing arrives here: the control's own changes are made quietly
        // and notify by themselves.
        QObject::connect(pLine, &QLineEdit::textChanged, pLine, [this](const QString&) {
            const auto keep = Keep();
            if (m_nQuiet == 0)
                NotifyChange();
        });
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        QLineEdit* pLine = Line();
        if (pLine == nullptr)
            return FALSE;
        switch (message) {
        case WM_SETTEXT: return OnSetText(lParam, pResult);
        case WM_GETTEXT: return OnGetText(wParam, lParam, pResult);
        case WM_GETTEXTLENGTH: return OnGetTextLength(pResult);
        case EM_SETSEL: return OnSetSel(wParam, lParam, pResult);
        case EM_GETSEL: return OnGetSel(wParam, lParam, pResult);
        case EM_REPLACESEL: return OnReplaceSel(lParam, pResult);
        case EM_LIMITTEXT: return OnLimitText(wParam, pResult);
        case EM_GETLIMITTEXT: return OnGetLimitText(pResult);
        case EM_SETREADONLY: return OnSetReadOnly(wParam, pResult);
        case EM_CANUNDO: return OnCanUndo(pResult);
        case EM_UNDO:
        case WM_UNDO: return OnUndo(pResult);
        case EM_EMPTYUNDOBUFFER: return OnEmptyUndoBuffer(pResult);
        case EM_GETMODIFY: return OnGetModify(pResult);
        case EM_SETMODIFY: return OnSetModify(wParam, pResult);
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR: return OnEditCommand(message);
        case WM_COPY: return OnCopy();
        case WM_SETFOCUS: return OnSetFocus();
        case WM_KILLFOCUS: return OnKillFocus();
        case WM_GETDLGCODE: return OnGetDlgCode(pResult);
        default:
            return FALSE;
        }
    }

private:
    // The handlers of ControlWindowProc's messages: TRUE when the message is handled (the
    // answer in *pResult), FALSE when the default handling goes on.
    BOOL OnSetText(LPARAM lParam, LRESULT* pResult)
    {
        SetTextQuietly(ToQString(reinterpret_cast<LPCTSTR>(lParam)));
        *pResult = TRUE;
        NotifyChange();
        return TRUE;
    }

    BOOL OnGetText(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        const QString text = pLine->text();
        *pResult = CopyTextOut(FromQString(text), reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
        return TRUE;
    }

    BOOL OnGetTextLength(LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        const QString text = pLine->text();
        *pResult = static_cast<LRESULT>(text.toUtf8().size());
        return TRUE;
    }

    BOOL OnSetSel(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        const QString text = pLine->text();
        const int nStart = IntParam(wParam);
        const int nEnd = IntParam(lParam);
        if (nStart < 0) {
            pLine->deselect();
        } else {
            const int a = QtPosFromByte(text, nStart);
            const int b = nEnd < 0 ? static_cast<int>(text.size()) : QtPosFromByte(text, nEnd);
            // The caret goes to the end named second, as on Windows.
            pLine->setSelection(a, b - a);
            if (a == b)
                pLine->setCursorPosition(a);
        }
        *pResult = 0;
        return TRUE;
    }

    BOOL OnGetSel(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        const QString text = pLine->text();
        int a = pLine->cursorPosition(), b = a;
        if (pLine->hasSelectedText()) {
            a = pLine->selectionStart();
            b = a + static_cast<int>(pLine->selectedText().size());
        }
        const DWORD dwStart = static_cast<DWORD>(BytePosFromQt(text, a));
        const DWORD dwEnd = static_cast<DWORD>(BytePosFromQt(text, b));
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = dwStart;
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = dwEnd;
        *pResult = MAKELONG(static_cast<WORD>(dwStart), static_cast<WORD>(dwEnd));
        return TRUE;
    }

    BOOL OnReplaceSel(LPARAM lParam, LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        ++m_nQuiet;
        pLine->insert(ToQString(reinterpret_cast<LPCTSTR>(lParam)));
        --m_nQuiet;
        *pResult = 0;
        NotifyChange();
        return TRUE;
    }

    BOOL OnLimitText(WPARAM wParam, LRESULT* pResult)
    {
        m_pValidator->nLimit = wParam == 0 ? kDefaultLimit : static_cast<int>(std::min<WPARAM>(wParam, kDefaultLimit));
        *pResult = 0;
        return TRUE;
    }

    BOOL OnGetLimitText(LRESULT* pResult)
    {
        *pResult = m_pValidator->nLimit;
        return TRUE;
    }

    BOOL OnSetReadOnly(WPARAM wParam, LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        pLine->setReadOnly(wParam != 0);
        if (WndState* s = State(); s != nullptr)
            s->dwStyle = wParam != 0 ? (s->dwStyle | ES_READONLY) : (s->dwStyle & ~ES_READONLY);
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnCanUndo(LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        *pResult = pLine->isUndoAvailable() ? TRUE : FALSE;
        return TRUE;
    }

    BOOL OnUndo(LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        if (!pLine->isUndoAvailable()) {
            *pResult = FALSE;
            return TRUE;
        }
        ++m_nQuiet;
        pLine->undo();
        --m_nQuiet;
        *pResult = TRUE;
        NotifyChange();
        return TRUE;
    }

    BOOL OnEmptyUndoBuffer(LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        const QString text = pLine->text();
        // Setting the same text again is how a line edit forgets its history.
        const int nCursor = pLine->cursorPosition();
        const int nSelStart = pLine->selectionStart();
        const int nSelLength = static_cast<int>(pLine->selectedText().size());
        const bool bModified = pLine->isModified();
        SetTextQuietly(text);
        if (nSelStart >= 0)
            pLine->setSelection(nSelStart, nSelLength);
        else
            pLine->setCursorPosition(nCursor);
        pLine->setModified(bModified);
        *pResult = 0;
        return TRUE;
    }

    BOOL OnGetModify(LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        *pResult = pLine->isModified() ? TRUE : FALSE;
        return TRUE;
    }

    BOOL OnSetModify(WPARAM wParam, LRESULT* pResult)
    {
        QLineEdit* pLine = Line();
        pLine->setModified(wParam != 0);
        *pResult = 0;
        return TRUE;
    }

    BOOL OnEditCommand(UINT message)
    {
        QLineEdit* pLine = Line();
        const QString text = pLine->text();
        if (pLine->isReadOnly())
            return TRUE;
        ++m_nQuiet;
        if (message == WM_CUT)
            pLine->cut();
        else if (message == WM_PASTE)
            pLine->paste();
        else
            pLine->del();
        --m_nQuiet;
        if (pLine->text() != text)
            NotifyChange();
        return TRUE;
    }

    BOOL OnCopy()
    {
        QLineEdit* pLine = Line();
        pLine->copy();
        return TRUE;
    }

    BOOL OnSetFocus()
    {
        NotifyParent(EN_SETFOCUS);
        return FALSE;
    }

    BOOL OnKillFocus()
    {
        NotifyParent(EN_KILLFOCUS);
        return FALSE;
    }

    BOOL OnGetDlgCode(LRESULT* pResult)
    {
        *pResult = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        return TRUE;
    }

    void SetTextQuietly(const QString& text)
    {
        ++m_nQuiet;
        Line()->setText(text);
        Line()->setCursorPosition(0);
        --m_nQuiet;
    }
    void NotifyChange()
    {
        if (NotifyParent(EN_UPDATE))
            NotifyParent(EN_CHANGE);
    }

    EditValidator* m_pValidator = nullptr;
    int m_nQuiet = 0;
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (dwStyle & ES_MULTILINE)
        return CreateMultiLineEdit(this, dwStyle, rect, pParentWnd, nID);
    return CreateNativeControl(this, new QLineEdit, std::make_shared<EditControl>(), dwStyle | WS_CHILD, rect,
                               pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<LONG>(nStartChar)),
                static_cast<LPARAM>(static_cast<LONG>(nEndChar)));
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    SetSel(static_cast<SHORT>(LOWORD(dwSelection)), static_cast<SHORT>(HIWORD(dwSelection)), bNoScroll);
}

DWORD CEdit::GetSel() const
{
    return static_cast<DWORD>(const_cast<CEdit*>(this)->SendMessage(EM_GETSEL));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD dwStart = 0, dwEnd = 0;
    const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    nStartChar = static_cast<int>(dwStart);
    nEndChar = static_cast<int>(dwEnd);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(const_cast<CEdit*>(this)->SendMessage(EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(const_cast<CEdit*>(this)->SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars < 0 ? 0 : nChars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }

int CEdit::GetLineCount() const { return static_cast<int>(const_cast<CEdit*>(this)->SendMessage(EM_GETLINECOUNT)); }
int CEdit::LineIndex(int nLine) const
{
    return static_cast<int>(const_cast<CEdit*>(this)->SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}
int CEdit::LineLength(int nLine) const
{
    return static_cast<int>(const_cast<CEdit*>(this)->SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
int CEdit::LineFromChar(int nIndex) const
{
    return static_cast<int>(const_cast<CEdit*>(this)->SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(
        const_cast<CEdit*>(this)->SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    const WORD nMax = static_cast<WORD>(nMaxLength);
    std::memcpy(lpszBuffer, &nMax, sizeof nMax);
    return GetLine(nIndex, lpszBuffer);
}
void CEdit::LineScroll(int nLines, int nChars)
{
    SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), static_cast<LPARAM>(nLines));
}
int CEdit::GetFirstVisibleLine() const
{
    return static_cast<int>(const_cast<CEdit*>(this)->SendMessage(EM_GETFIRSTVISIBLELINE));
}
