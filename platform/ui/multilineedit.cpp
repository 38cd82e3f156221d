// The multi-line edit: the text as the program sees it has its lines ended by "\r\n", and
// every position (EM_SETSEL, EM_GETSEL, EM_LINEINDEX, EM_LINEFROMCHAR, EM_LINELENGTH) is a
// byte offset of that text. Lines are the text's own lines; a multi-line edit without
// ES_AUTOHSCROLL wraps only what it shows. Enter starts a new line when the edit has
// ES_WANTRETURN; without it Enter is the dialog's (its default button). Changes notify the
// parent as the one-line edit does (EN_UPDATE, then EN_CHANGE). EM_LIMITTEXT is kept and
// reported; typing is not cut at it.
#include "platform/ui/multilineedit.h"

#include "platform/ui/controlproc.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace platform::ui {

namespace {

// Reported by EM_GETLIMITTEXT until a limit is set, and the ceiling for a limit asked for.
constexpr int kDefaultMultiLineLimit = 0x7FFFFFFE;

// The text with Windows line ends and the Qt text's positions in it.
QString WindowsText(const QString& plain)
{
    QString w = plain;
    w.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return w;
}

// Qt's text has one character per line end where the program's has two. The offset is resolved in
// the \r\n text first and then loses one for each \r before it: in ab\r\ncd byte 4 is position 4,
// less one \r, so 3 in ab\ncd, the c.
int PlainPosFromByte(const QString& plain, int nByte)
{
    const QString w = WindowsText(plain);
    const int nPos = QtPosFromByte(w, nByte);
    return nPos - static_cast<int>(w.left(nPos).count(QLatin1Char('\r')));
}

// The way back: each line break before the position adds one for its \r, so position 3 in ab\ncd
// gives byte 4. Positions outside the text are clamped to its ends.
int ByteFromPlainPos(const QString& plain, int nPos)
{
    nPos = std::clamp(nPos, 0, static_cast<int>(plain.size()));
    const int nBreaks = static_cast<int>(plain.left(nPos).count(QLatin1Char('\n')));
    return BytePosFromQt(WindowsText(plain), nPos + nBreaks);
}

// Where each line starts in the text's bytes, and its length without the line end.
struct LineSpan {
    int nStart;
    int nLength;
};

// The result has at least one line: empty text gives one empty line, and text ending in \r\n gives
// an empty last one. OnLineLength indexes the list on the strength of this. For ab\r\ncd the spans
// are {0, 2} and {4, 2}.
std::vector<LineSpan> SplitLines(const std::string& text)
{
    std::vector<LineSpan> lines;
    size_t nStart = 0;
    for (;;) {
        const size_t nEnd = text.find("\r\n", nStart);
        if (nEnd == std::string::npos) {
            lines.push_back({static_cast<int>(nStart), static_cast<int>(text.size() - nStart)});
            return lines;
        }
        lines.push_back({static_cast<int>(nStart), static_cast<int>(nEnd - nStart)});
        nStart = nEnd + 2;
    }
}

// Answers the edit messages on top of a QPlainTextEdit, which holds the text with \n line ends.
// Queries rebuild the program's \r\n text from it through Plain, Text and Lines, so no offsets are
// stored that a change could make stale. Handlers that change the text raise m_nQuiet while Qt
// works, which silences the textChanged handler, and then notify the parent themselves.
class MultiLineEditControl : public ControlBase {
public:
    // The cast holds because CreateMultiLineEdit pairs this class with a QPlainTextEdit.
    // ControlWindowProc tests for null before it calls a handler, so the handlers do not.
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(Widget()); }

    void OnCreated(const CString& strText) override
    {
        QPlainTextEdit* pEdit = Edit();
        pEdit->setReadOnly((Style() & ES_READONLY) != 0);
        pEdit->setLineWrapMode((Style() & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        pEdit->setTabChangesFocus(true);
        // Set before textChanged is connected, so the initial text sends the parent no
        // notification.
        SetTextQuietly(FromWindows(strText));
        QObject::connect(pEdit, &QPlainTextEdit::textChanged, pEdit, [this] {
            const auto keep = Keep();
            // Handles changes that do not come through the message handlers, such as typing. While
            // m_nQuiet is raised, the handler that raised it notifies, so one change is not
            // announced twice.
            if (m_nQuiet == 0)
                NotifyChange();
        });
    }

    // TRUE means the message was dealt with here; FALSE leaves it to the caller, as for messages
    // not listed and for an edit without its widget.
    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (Edit() == nullptr)
            return FALSE;
        switch (message) {
        case WM_SETTEXT: return OnSetText(lParam, pResult);
        case WM_GETTEXT: return OnGetText(wParam, lParam, pResult);
        case WM_GETTEXTLENGTH: return Answer(pResult, Text().GetLength());
        case EM_SETSEL: return OnSetSel(wParam, lParam, pResult);
        case EM_GETSEL: return OnGetSel(wParam, lParam, pResult);
        case EM_REPLACESEL: return OnReplaceSel(lParam, pResult);
        case EM_GETLINECOUNT: return Answer(pResult, static_cast<LRESULT>(Lines().size()));
        case EM_LINEINDEX: return OnLineIndex(wParam, pResult);
        case EM_LINELENGTH: return OnLineLength(wParam, pResult);
        case EM_GETLINE: return OnGetLine(wParam, lParam, pResult);
        case EM_LINEFROMCHAR: return Answer(pResult, LineFromChar(IntParam(wParam)));
        case EM_LINESCROLL: return OnLineScroll(wParam, lParam, pResult);
        case EM_SCROLLCARET: return OnScrollCaret(pResult);
        case EM_GETFIRSTVISIBLELINE: return Answer(pResult, Edit()->verticalScrollBar()->value());
        case EM_LIMITTEXT: return OnLimitText(wParam, pResult);
        case EM_GETLIMITTEXT: return Answer(pResult, m_nLimit);
        case EM_SETREADONLY: return OnSetReadOnly(wParam, pResult);
        case EM_CANUNDO: return Answer(pResult, Edit()->document()->isUndoAvailable() ? TRUE : FALSE);
        case EM_UNDO:
        case WM_UNDO: return OnUndo(pResult);
        case EM_EMPTYUNDOBUFFER: return OnEmptyUndoBuffer(pResult);
        case EM_GETMODIFY: return Answer(pResult, Edit()->document()->isModified() ? TRUE : FALSE);
        case EM_SETMODIFY: return OnSetModify(wParam, pResult);
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR: return OnEditCommand(message);
        case WM_COPY: return OnCopy();
        case WM_SETFOCUS: return OnFocus(EN_SETFOCUS);
        case WM_KILLFOCUS: return OnFocus(EN_KILLFOCUS);
        case WM_GETDLGCODE: return OnGetDlgCode(wParam, pResult);
        default: return FALSE;
        }
    }

private:
    static BOOL Answer(LRESULT* pResult, LRESULT lResult)
    {
        *pResult = lResult;
        return TRUE;
    }
    static QString FromWindows(const CString& str)
    {
        QString text = ToQString(str);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return text;
    }
    QString Plain() const { return Edit()->toPlainText(); }
    CString Text() const { return FromQString(WindowsText(Plain())); }
    std::vector<LineSpan> Lines() const { return SplitLines(Text().c_str()); }
    // The line of a byte offset; -1: the line of the selection's start (or the caret).
    int LineFromChar(int nChar) const
    {
        if (nChar < 0)
            nChar = ByteFromPlainPos(Plain(), Edit()->textCursor().selectionStart());
        const std::vector<LineSpan> lines = Lines();
        int nLine = 0;
        while (nLine + 1 < static_cast<int>(lines.size()) && lines[static_cast<size_t>(nLine) + 1].nStart <= nChar)
            ++nLine;
        return nLine;
    }

    // Puts the caret at the start and notifies once, even if the text is the same as before. Qt's
    // setPlainText also drops the undo history.
    BOOL OnSetText(LPARAM lParam, LRESULT* pResult)
    {
        SetTextQuietly(FromWindows(CString(reinterpret_cast<LPCTSTR>(lParam))));
        *pResult = TRUE;
        NotifyChange();
        return TRUE;
    }

    BOOL OnGetText(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        *pResult = CopyTextOut(Text(), reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
        return TRUE;
    }

    BOOL OnSetSel(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const QString plain = Plain();
        const int nStart = IntParam(wParam);
        const int nEnd = IntParam(lParam);
        QTextCursor cursor = Edit()->textCursor();
        // A negative start drops the selection and leaves the caret in place. A negative end means
        // the end of the text, so 0 and -1 select everything.
        if (nStart < 0) {
            cursor.clearSelection();
        } else {
            // The caret goes to the end named second, as on Windows.
            cursor.setPosition(PlainPosFromByte(plain, nStart));
            // KeepAnchor holds the other end at nStart, so an end before the start makes a
            // backward selection.
            cursor.setPosition(nEnd < 0 ? static_cast<int>(plain.size()) : PlainPosFromByte(plain, nEnd),
                               QTextCursor::KeepAnchor);
        }
        Edit()->setTextCursor(cursor);
        *pResult = 0;
        return TRUE;
    }

    BOOL OnGetSel(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const QString plain = Plain();
        const QTextCursor cursor = Edit()->textCursor();
        const DWORD dwStart = static_cast<DWORD>(ByteFromPlainPos(plain, cursor.selectionStart()));
        const DWORD dwEnd = static_cast<DWORD>(ByteFromPlainPos(plain, cursor.selectionEnd()));
        // The pointers receive the full offsets; the packed result has 16 bits for each, so offset
        // 70000 comes back there as 4464.
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = dwStart;
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = dwEnd;
        *pResult = MAKELONG(static_cast<WORD>(dwStart), static_cast<WORD>(dwEnd));
        return TRUE;
    }

    // insertPlainText replaces the selection, or inserts at the caret when there is none, and the
    // change can be undone. It works on a read-only edit too, as read-only holds back just the
    // user.
    BOOL OnReplaceSel(LPARAM lParam, LRESULT* pResult)
    {
        ++m_nQuiet;
        Edit()->insertPlainText(FromWindows(CString(reinterpret_cast<LPCTSTR>(lParam))));
        --m_nQuiet;
        *pResult = 0;
        NotifyChange();
        return TRUE;
    }

    // The offset of a line's first byte (-1: the caret's line); -1 past the last line.
    BOOL OnLineIndex(WPARAM wParam, LRESULT* pResult)
    {
        const int nLine = IntParam(wParam) < 0 ? LineFromChar(-1)
                                                                          : IntParam(wParam);
        const std::vector<LineSpan> lines = Lines();
        *pResult = nLine < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(nLine)].nStart : -1;
        return TRUE;
    }

    // The length in bytes of the line holding a byte offset, without its line end.
    BOOL OnLineLength(WPARAM wParam, LRESULT* pResult)
    {
        const int nLine = LineFromChar(IntParam(wParam));
        *pResult = Lines()[static_cast<size_t>(nLine)].nLength;
        return TRUE;
    }

    // Copies a line into the buffer, whose first WORD gives its size in bytes; no terminator.
    BOOL OnGetLine(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        *pResult = 0;
        auto* pBuf = reinterpret_cast<LPTSTR>(lParam);
        const std::vector<LineSpan> lines = Lines();
        if (pBuf == nullptr || wParam >= lines.size())
            return TRUE;
        WORD nMax = 0;
        // The size has to be read before the copy overwrites it, and by memcpy, since a text
        // buffer need not be aligned for a WORD. With a size of 3 the line hello gives hel and the
        // answer 3.
        std::memcpy(&nMax, pBuf, sizeof nMax);
        const LineSpan& line = lines[wParam];
        const int nCopy = std::min<int>(line.nLength, nMax);
        std::memcpy(pBuf, Text().c_str() + line.nStart, static_cast<size_t>(nCopy));
        *pResult = nCopy;
        return TRUE;
    }

    // Scrolls by wParam characters across and lParam lines down (negative: back).
    BOOL OnLineScroll(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        // QPlainTextEdit's vertical bar counts lines, so lParam is added as it is; the horizontal
        // one counts pixels and needs the character width. setValue keeps both in range.
        QScrollBar* pV = Edit()->verticalScrollBar();
        pV->setValue(pV->value() + static_cast<int>(lParam));
        QScrollBar* pH = Edit()->horizontalScrollBar();
        const int cxChar = Edit()->fontMetrics().averageCharWidth();
        pH->setValue(pH->value() + IntParam(wParam) * cxChar);
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnScrollCaret(LRESULT* pResult)
    {
        Edit()->ensureCursorVisible();
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnLimitText(WPARAM wParam, LRESULT* pResult)
    {
        // 0 brings back the default; a value above the default is cut to it, which also makes it
        // fit an int.
        m_nLimit = wParam == 0 ? kDefaultMultiLineLimit
                               : static_cast<int>(std::min<WPARAM>(wParam, kDefaultMultiLineLimit));
        *pResult = 0;
        return TRUE;
    }

    BOOL OnSetReadOnly(WPARAM wParam, LRESULT* pResult)
    {
        Edit()->setReadOnly(wParam != 0);
        // The stored style follows the widget, so that ES_READONLY read from it is up to date.
        if (WndState* s = State(); s != nullptr)
            s->dwStyle = wParam != 0 ? (s->dwStyle | ES_READONLY) : (s->dwStyle & ~ES_READONLY);
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnUndo(LRESULT* pResult)
    {
        // With nothing to undo the answer is FALSE and the parent hears nothing.
        if (!Edit()->document()->isUndoAvailable())
            return Answer(pResult, FALSE);
        ++m_nQuiet;
        Edit()->undo();
        --m_nQuiet;
        *pResult = TRUE;
        NotifyChange();
        return TRUE;
    }

    BOOL OnEmptyUndoBuffer(LRESULT* pResult)
    {
        Edit()->document()->clearUndoRedoStacks();
        *pResult = 0;
        return TRUE;
    }

    BOOL OnSetModify(WPARAM wParam, LRESULT* pResult)
    {
        Edit()->document()->setModified(wParam != 0);
        *pResult = 0;
        return TRUE;
    }

    BOOL OnEditCommand(UINT message)
    {
        QPlainTextEdit* pEdit = Edit();
        // A read-only edit takes cut, paste and clear without acting on them; copying has its own
        // handler and still works.
        if (pEdit->isReadOnly())
            return TRUE;
        const QString text = Plain();
        ++m_nQuiet;
        if (message == WM_CUT)
            pEdit->cut();
        else if (message == WM_PASTE)
            pEdit->paste();
        else
            pEdit->textCursor().removeSelectedText();
        --m_nQuiet;
        // The command may have changed nothing, such as a cut without a selection, so the texts
        // are compared and the parent is told of real changes alone.
        if (Plain() != text)
            NotifyChange();
        return TRUE;
    }

    BOOL OnCopy()
    {
        Edit()->copy();
        return TRUE;
    }

    // Returns FALSE after telling the parent, so the focus message still counts as not handled
    // here.
    BOOL OnFocus(UINT nCode)
    {
        NotifyParent(nCode);
        return FALSE;
    }

    // Enter belongs to the edit only with ES_WANTRETURN (wParam: the key the dialog asks about).
    BOOL OnGetDlgCode(WPARAM wParam, LRESULT* pResult)
    {
        // These codes are the answer for each key; DLGC_WANTALLKEYS joins them for Enter alone, so
        // a question about Escape does not get it.
        UINT nCode = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        if (wParam == VK_RETURN && (Style() & ES_WANTRETURN))
            nCode |= DLGC_WANTALLKEYS;
        *pResult = nCode;
        return TRUE;
    }

    void SetTextQuietly(const QString& text)
    {
        ++m_nQuiet;
        Edit()->setPlainText(text);
        Edit()->moveCursor(QTextCursor::Start);
        --m_nQuiet;
    }
    // The order is part of the contract with the parent, and EN_CHANGE is left out when
    // NotifyParent returns zero for EN_UPDATE.
    void NotifyChange()
    {
        if (NotifyParent(EN_UPDATE))
            NotifyParent(EN_CHANGE);
    }

    int m_nLimit = kDefaultMultiLineLimit;
    // A count, so that quiet sections can nest: each increment needs its decrement, or typing
    // would stop notifying the parent.
    int m_nQuiet = 0;
};

} // namespace

// WS_CHILD is added whatever style the caller gives, and each edit gets a widget and a control
// object of its own.
BOOL CreateMultiLineEdit(CWnd* pWnd, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateNativeControl(pWnd, new QPlainTextEdit, std::make_shared<MultiLineEditControl>(), dwStyle | WS_CHILD,
                               rect, pParentWnd, nID);
}

} // namespace platform::ui
