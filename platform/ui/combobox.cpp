/*
 * Runs a Win32-style combo box on top of a QComboBox. CComboBox turns its calls into CB_ and WM_
 * messages; ComboControl answers them from the Qt widget and sends the parent the CBN_
 * notifications. ComboWidget is the widget itself: it reports the list opening and closing, and
 * has the parent paint the closed box of an owner-drawn combo, as OwnerDrawDelegate does for the
 * rows. Changes made by message run with m_nQuiet raised, so that Qt's signals are not taken for
 * the user's doing. Text crosses the message boundary as UTF-8, so lengths and edit positions are
 * in bytes there and in QString units on the Qt side.
 */
#include "platform/ui/combobox.h"

#include "platform/gdi/surface.h"
#include "platform/ui/controlproc.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace platform::ui {

namespace {

// Item data sit under a role of their own, as qulonglong, wide enough for a pointer; the text
// stays in Qt's display role.
constexpr int kDataRole = Qt::UserRole + 1;
// The space above and below the font in a row of the list.
constexpr int kItemHeightMargin = 2;

// Asks the parent to draw one item of an owner-drawn combo box into an image of the item's
// size, which Qt then shows.
QImage DrawOwnerItem(HWND hCombo, int nItem, UINT nState, const QSize& size, ULONG_PTR itemData)
{
    // A QImage of no width or height is null and cannot be painted on, hence at least 1 by 1. What
    // the parent leaves undrawn stays white.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    CWnd* pCombo = CWnd::FromHandle(hCombo);
    CWnd* pParent = pCombo != nullptr ? pCombo->GetParent() : nullptr;
    HDC hDC = platform::gdi::CreateSurfaceDC(&image, pCombo);
    if (pParent != nullptr && hDC != nullptr) {
        // The structure and the image live on this stack frame. That works because SendMessage
        // returns after the parent has drawn; a handler must not keep the pointer or the DC.
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = static_cast<UINT>(pCombo->GetDlgCtrlID());
        dis.itemID = static_cast<UINT>(nItem);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = nState;
        dis.hwndItem = hCombo;
        dis.hDC = hDC;
        dis.rcItem = CRect(0, 0, image.width(), image.height());
        dis.itemData = itemData;
        pParent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
    // The DC draws into the local image, so it has to go before the image is returned.
    if (hDC != nullptr)
        ::DeleteDC(hDC);
    return image;
}

// Has the parent draw the rows of the open list. It holds the window handle, and the item's row
// number and data go to the parent with each drawing.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* pParent, HWND hCombo) : QStyledItemDelegate(pParent), m_hCombo(hCombo) {}
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Rows report selection alone; the focus and edit-box flags are for the closed box,
        // painted in ComboWidget::paintEvent.
        const UINT nState = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
        const QImage image = DrawOwnerItem(m_hCombo, index.row(), nState, option.rect.size(),
                                           index.data(kDataRole).value<qulonglong>());
        pPainter->drawImage(option.rect.topLeft(), image);
    }
    // Rows as tall as the combo's item height: the parent measured them for its drawing.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Asked by message at each call, so a height set later with CB_SETITEMHEIGHT is used the
        // next time Qt sizes the rows. The width remains Qt's own.
        const int nHeight = static_cast<int>(::SendMessage(m_hCombo, CB_GETITEMHEIGHT, 0, 0));
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), nHeight);
    }

private:
    HWND m_hCombo;
};

class ComboWidget;

// The message side of the combo. Its private handlers use Combo() without a null check, because
// ControlWindowProc has checked it before calling them.
class ComboControl : public ControlBase {
public:
    QComboBox* Combo() const { return static_cast<QComboBox*>(Widget()); }
    // The type is a number in the masked bits, not a flag: CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN
    // is 2, so testing for a common bit would mix them up.
    bool IsList() const { return (Style() & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }
    bool IsOwnerDrawn() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

    void OnCreated(const CString& strText) override;

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        QComboBox* pCombo = Combo();
        // Without a widget there is nothing to answer from, and the message goes to the default
        // handling.
        if (pCombo == nullptr)
            return FALSE;
        switch (message) {
        case CB_GETCOUNT: return OnGetCount(pResult);
        case CB_GETCURSEL: return OnGetCurSel(pResult);
        case CB_SETCURSEL: return OnSetCurSel(wParam, pResult);
        case CB_ADDSTRING:
        case CB_INSERTSTRING: return OnAddString(message, wParam, lParam, pResult);
        case CB_DELETESTRING: return OnDeleteString(wParam, pResult);
        case CB_RESETCONTENT: return OnResetContent(pResult);
        case CB_GETLBTEXT: return OnGetLbText(wParam, lParam, pResult);
        case CB_GETLBTEXTLEN: return OnGetLbTextLen(wParam, pResult);
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING: return OnFindString(message, wParam, lParam, pResult);
        case CB_GETITEMDATA: return OnGetItemData(wParam, pResult);
        case CB_SETITEMDATA: return OnSetItemData(wParam, lParam, pResult);
        case CB_SHOWDROPDOWN: return OnShowDropDown(wParam, pResult);
        case CB_GETDROPPEDSTATE: return OnGetDroppedState(pResult);
        case CB_LIMITTEXT: return OnLimitText(wParam, pResult);
        case CB_GETEDITSEL: return OnGetEditSel(pResult);
        case CB_SETEDITSEL: return OnSetEditSel(lParam, pResult);
        case CB_SETITEMHEIGHT: return OnSetItemHeight(lParam, pResult);
        case CB_GETITEMHEIGHT: return OnGetItemHeight(pResult);
        case WM_SETTEXT: return OnSetText(lParam, pResult);
        case WM_CLEAR: return OnClear(pResult);
        case WM_GETTEXT: return OnGetText(wParam, lParam, pResult);
        case WM_GETTEXTLENGTH: return OnGetTextLength(pResult);
        case WM_SETFOCUS: return OnSetFocus();
        case WM_KILLFOCUS: return OnKillFocus();
        case WM_GETDLGCODE: return OnGetDlgCode(pResult);
        default:
            return FALSE;
        }
    }

    // The user's choice of an item, with the notifications of a choice in the open list.
    void ChooseItem(int nIndex)
    {
        // Held while the parent's handlers run, since one of them may destroy the combo.
        const auto keep = Keep();
        QComboBox* pCombo = Combo();
        if (pCombo == nullptr || nIndex < 0 || nIndex >= pCombo->count())
            return;
        // The order is CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE, though no list
        // opens here. A false answer from NotifyParent drops the rest of the sequence.
        if (!NotifyParent(CBN_DROPDOWN))
            return;
        // Set quietly, because the index signal would otherwise send a CBN_SELCHANGE of its own,
        // ahead of CBN_SELENDOK and in addition to the last one below.
        SetSelQuietly(nIndex);
        if (!NotifyParent(CBN_SELENDOK) || !NotifyParent(CBN_CLOSEUP))
            return;
        NotifyParent(CBN_SELCHANGE);
    }

    // ComboWidget::showPopup calls this before Qt opens the list, so a parent can still fill it in
    // its CBN_DROPDOWN handler.
    void OnPopupShown() { NotifyParent(CBN_DROPDOWN); }
    void OnPopupHidden()
    {
        // Taken and reset before the parent is told, so that a handler which opens the list again
        // does not find the old choice pending.
        const bool bChosen = m_bPendingChoice;
        m_bPendingChoice = false;
        if (!NotifyParent(bChosen ? CBN_SELENDOK : CBN_SELENDCANCEL) || !NotifyParent(CBN_CLOSEUP))
            return;
        // CBN_SELCHANGE comes last. An index moved from 2 to 5 in the open list gives
        // CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE; an unmoved one gives CBN_SELENDCANCEL,
        // CBN_CLOSEUP.
        if (bChosen)
            NotifyParent(CBN_SELCHANGE);
    }
    // Reached from the index signal outside quiet changes. With the list closed, as when an arrow
    // key moves the choice, the parent is told at once.
    void OnUserIndexChanged()
    {
        QComboBox* pCombo = Combo();
        if (pCombo != nullptr && pCombo->view() != nullptr && pCombo->view()->isVisible())
            m_bPendingChoice = true; // told when the list closes
        else
            NotifyParent(CBN_SELCHANGE);
    }
    // Both notifications follow one edit, CBN_EDITUPDATE first; the second is dropped when
    // NotifyParent answers false to the first.
    void OnUserEditChanged()
    {
        if (NotifyParent(CBN_EDITUPDATE))
            NotifyParent(CBN_EDITCHANGE);
    }
    int QuietDepth() const { return m_nQuiet; }

private:
    // The handlers of ControlWindowProc's messages: TRUE when the message is handled (the
    // answer in *pResult), FALSE when the default handling goes on.
    BOOL OnGetCount(LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        *pResult = nCount;
        return TRUE;
    }

    // Qt's index for no choice is -1, the same value as CB_ERR, so it needs no translation.
    BOOL OnGetCurSel(LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        *pResult = pCombo->currentIndex();
        return TRUE;
    }

    BOOL OnSetCurSel(WPARAM wParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        const int nIndex = IntParam(wParam);
        // An index outside the list clears the choice and answers CB_ERR. With 3 items, 5 does so,
        // and so does -1, the usual way to ask for no choice.
        SetSelQuietly(nIndex >= 0 && nIndex < nCount ? nIndex : -1);
        *pResult = nIndex >= 0 && nIndex < nCount ? nIndex : CB_ERR;
        return TRUE;
    }

    BOOL OnAddString(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        const int nIndex = IntParam(wParam);
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        int nAt = nCount;
        // Inserting at a position ignores CBS_SORT. A negative index appends, an index equal to
        // the count is allowed, and anything beyond it is refused.
        if (message == CB_INSERTSTRING) {
            if (nIndex > nCount) {
                *pResult = CB_ERR;
                return TRUE;
            }
            nAt = nIndex < 0 ? nCount : nIndex;
        } else if (Style() & CBS_SORT) {
            nAt = 0;
            // Passes over items that compare equal, so a duplicate lands after those already
            // there: "b" added to "a", "B", "c" gets index 2.
            while (nAt < nCount && pCombo->itemText(nAt).compare(text, Qt::CaseInsensitive) <= 0)
                ++nAt;
        }
        // Qt chooses the first item put into an empty combo by itself, so the old choice is read
        // first and restored after. With item 2 chosen, an insertion at 1 makes it 3, and one at 3
        // leaves it at 2.
        Quiet([&] {
            const int nCur = pCombo->currentIndex();
            pCombo->insertItem(nAt, text);
            // An item without data of its own answers 0 to CB_GETITEMDATA.
            pCombo->setItemData(nAt, QVariant::fromValue<qulonglong>(0), kDataRole);
            // Inserting keeps the chosen item; a list that had none still has none.
            pCombo->setCurrentIndex(nCur < 0 ? -1 : (nCur >= nAt ? nCur + 1 : nCur));
        });
        *pResult = nAt;
        return TRUE;
    }

    BOOL OnDeleteString(WPARAM wParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        const int nIndex = IntParam(wParam);
        if (nIndex < 0 || nIndex >= nCount) {
            *pResult = CB_ERR;
            return TRUE;
        }
        Quiet([&] {
            const int nCur = pCombo->currentIndex();
            // Moving the index makes Qt rewrite the edit line, so the typed text is saved here and
            // put back at the end. A drop-down list has no such text.
            const QString edit = IsList() ? QString() : pCombo->currentText();
            pCombo->removeItem(nIndex);
            // With item 3 chosen, deleting item 1 moves the choice to 2, and deleting item 3
            // itself leaves none.
            pCombo->setCurrentIndex(nCur == nIndex ? -1 : (nCur > nIndex ? nCur - 1 : nCur));
            if (!IsList())
                pCombo->setEditText(edit);
        });
        *pResult = pCombo->count();
        return TRUE;
    }

    BOOL OnResetContent(LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        // Emptying the list drops the choice too, and being quiet it sends the parent no
        // CBN_SELCHANGE.
        Quiet([&] {
            pCombo->clear();
            pCombo->setCurrentIndex(-1);
        });
        *pResult = CB_OKAY;
        return TRUE;
    }

    BOOL OnGetLbText(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        const int nIndex = IntParam(wParam);
        // The message carries no buffer size, so for a valid index the caller's buffer must
        // already hold CB_GETLBTEXTLEN bytes and a terminator.
        if (nIndex < 0 || nIndex >= nCount) {
            *pResult = CB_ERR;
            return TRUE;
        }
        *pResult = CopyTextOut(FromQString(pCombo->itemText(nIndex)), reinterpret_cast<LPTSTR>(lParam), 0x7FFFFFFF);
        return TRUE;
    }

    BOOL OnGetLbTextLen(WPARAM wParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        // The length is in UTF-8 bytes without the terminator: a single "é" counts 2.
        const int nIndex = IntParam(wParam);
        *pResult = nIndex >= 0 && nIndex < nCount ? static_cast<LRESULT>(pCombo->itemText(nIndex).toUtf8().size()) : CB_ERR;
        return TRUE;
    }

    BOOL OnFindString(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        // CB_FINDSTRING and CB_SELECTSTRING match the start of an item, CB_FINDSTRINGEXACT the
        // whole of it. A CB_SELECTSTRING that finds nothing leaves the choice as it was.
        const int nFound = Find(nIndex, ToQString(reinterpret_cast<LPCTSTR>(lParam)), message == CB_FINDSTRINGEXACT);
        if (message == CB_SELECTSTRING && nFound >= 0)
            SetSelQuietly(nFound);
        *pResult = nFound;
        return TRUE;
    }

    BOOL OnGetItemData(WPARAM wParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        // Stored data of -1 look the same as CB_ERR, so a caller who keeps such a value cannot
        // tell it from a bad index.
        const int nIndex = IntParam(wParam);
        *pResult = nIndex >= 0 && nIndex < nCount ? static_cast<LRESULT>(pCombo->itemData(nIndex, kDataRole).value<qulonglong>()) : CB_ERR;
        return TRUE;
    }

    BOOL OnSetItemData(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        const int nIndex = IntParam(wParam);
        if (nIndex < 0 || nIndex >= nCount) {
            *pResult = CB_ERR;
            return TRUE;
        }
        pCombo->setItemData(nIndex, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)), kDataRole);
        *pResult = CB_OKAY;
        return TRUE;
    }

    BOOL OnShowDropDown(WPARAM wParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        // These are the overridden popup functions of ComboWidget, so the parent gets the same
        // notifications as when the user opens or closes the list.
        if (wParam != 0)
            pCombo->showPopup();
        else
            pCombo->hidePopup();
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnGetDroppedState(LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        *pResult = pCombo->view() != nullptr && pCombo->view()->isVisible() ? TRUE : FALSE;
        return TRUE;
    }

    BOOL OnLimitText(WPARAM wParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        // 0 stands for the largest limit, 32767, which larger values are cut to as well. Qt counts
        // the limit in QString units, not in bytes.
        if (QLineEdit* pLine = pCombo->lineEdit())
            pLine->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(std::min<WPARAM>(wParam, 32767)));
        *pResult = pCombo->lineEdit() != nullptr ? TRUE : CB_ERR;
        return TRUE;
    }

    BOOL OnGetEditSel(LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        QLineEdit* pLine = pCombo->lineEdit();
        if (pLine == nullptr) {
            *pResult = CB_ERR;
            return TRUE;
        }
        // Positions are turned into byte offsets, the start in the low word and the end in the
        // high word. With "1" selected in "é1", Qt has 1 to 2 and the answer holds 2 and 3.
        // Without a selection both are the cursor position.
        const QString text = pLine->text();
        int a = pLine->cursorPosition(), b = a;
        if (pLine->hasSelectedText()) {
            a = pLine->selectionStart();
            b = a + static_cast<int>(pLine->selectedText().size());
        }
        *pResult = MAKELONG(static_cast<WORD>(BytePosFromQt(text, a)), static_cast<WORD>(BytePosFromQt(text, b)));
        return TRUE;
    }

    // The edit field's selection deleted, which its edit reports as a change.
    BOOL OnClear(LRESULT* pResult)
    {
        *pResult = 0;
        QLineEdit* pLine = Combo()->lineEdit();
        // With no edit line or nothing selected, the message counts as handled and the parent
        // hears nothing.
        if (pLine == nullptr || !pLine->hasSelectedText())
            return TRUE;
        const auto keep = Keep();
        // Raised so that the textEdited slot stays silent during the deletion; the call to
        // OnUserEditChanged below then reports it exactly once.
        ++m_nQuiet;
        pLine->del();
        --m_nQuiet;
        OnUserEditChanged();
        return TRUE;
    }

    BOOL OnSetEditSel(LPARAM lParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        QLineEdit* pLine = pCombo->lineEdit();
        if (pLine == nullptr) {
            *pResult = CB_ERR;
            return TRUE;
        }
        const QString text = pLine->text();
        // The words are read as signed, so 0xFFFF comes back as -1. A negative start removes the
        // selection, and a negative end means the end of the text: 0 and -1 select everything.
        const int nStart = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        const int nEnd = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        if (nStart < 0)
            pLine->deselect();
        else {
            const int a = QtPosFromByte(text, nStart);
            const int b = nEnd < 0 ? static_cast<int>(text.size()) : QtPosFromByte(text, nEnd);
            // Qt takes a start and a length, not an end.
            pLine->setSelection(a, b - a);
        }
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnSetItemHeight(LPARAM lParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        // One height serves the whole combo, and the item index in the message is not looked at. A
        // value of 0 or less brings back the default height.
        m_nItemHeight = static_cast<int>(lParam);
        pCombo->update();
        *pResult = CB_OKAY;
        return TRUE;
    }

    BOOL OnGetItemHeight(LRESULT* pResult)
    {
        *pResult = m_nItemHeight > 0 ? m_nItemHeight : DefaultItemHeight();
        return TRUE;
    }

    // Rows as tall as those of a list that is not owner-drawn, in the same font and style: a
    // name drawn into them in the font of the dialog fits, whichever script it is in.
    int DefaultItemHeight() const
    {
        QComboBox* pCombo = Combo();
        const int nFontRow = pCombo->fontMetrics().height() + kItemHeightMargin;
        // Without the kept delegate, or before there is a first item to measure, the font alone
        // decides: a font height of 16 gives a row of 18.
        if (m_pTextDelegate == nullptr || pCombo->count() == 0)
            return nFontRow;
        QStyleOptionViewItem option;
        // Taken from the list's view, so the hint is worked out with the font and style that the
        // rows are shown in.
        option.initFrom(pCombo->view());
        const QModelIndex first = pCombo->model()->index(0, pCombo->modelColumn(), pCombo->rootModelIndex());
        return std::max(nFontRow, m_pTextDelegate->sizeHint(option, first).height());
    }

    // A fixed owner-drawn combo asks its parent once for the height of its rows; where the
    // parent does not answer, they keep the height of ordinary rows.
    void MeasureOwnerItems()
    {
        // A combo with rows of variable height is not asked; its rows take the default height.
        if (!(Style() & CBS_OWNERDRAWFIXED))
            return;
        // With a default of 18, an answer of 24 is stored; 18 stores nothing, and the height is
        // worked out anew at each request; 0 is raised to 1.
        const UINT nDefault = static_cast<UINT>(DefaultItemHeight());
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_COMBOBOX;
        mis.CtlID = Id();
        mis.itemHeight = nDefault;
        if (HWND hParent = Parent())
            ::SendMessage(hParent, WM_MEASUREITEM, Id(), reinterpret_cast<LPARAM>(&mis));
        // An unchanged answer keeps following the style, which knows its rows once shown.
        if (mis.itemHeight != nDefault)
            m_nItemHeight = std::max<int>(1, static_cast<int>(mis.itemHeight));
    }

    BOOL OnSetText(LPARAM lParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        if (IsList()) {
            // A drop-down list has no free text: setting it chooses the item equal to it, whatever
            // the case. If there is none, the CB_ERR from Find is -1 and clears the choice.
            const int nFound = Find(-1, text, true);
            SetSelQuietly(nFound);
            *pResult = nFound >= 0 ? TRUE : CB_ERR;
        } else {
            Quiet([&] { pCombo->setEditText(text); });
            *pResult = TRUE;
        }
        return TRUE;
    }

    BOOL OnGetText(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        QComboBox* pCombo = Combo();
        *pResult = CopyTextOut(FromQString(pCombo->currentText()), reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
        return TRUE;
    }

    BOOL OnGetTextLength(LRESULT* pResult)
    {
        // Counted in UTF-8 bytes, like the text that WM_GETTEXT copies out.
        QComboBox* pCombo = Combo();
        *pResult = static_cast<LRESULT>(pCombo->currentText().toUtf8().size());
        return TRUE;
    }

    BOOL OnSetFocus()
    {
        // The parent is told first; FALSE then lets the default focus handling go on, as in
        // OnKillFocus.
        NotifyParent(CBN_SETFOCUS);
        return FALSE;
    }

    BOOL OnKillFocus()
    {
        NotifyParent(CBN_KILLFOCUS);
        return FALSE;
    }

    BOOL OnGetDlgCode(LRESULT* pResult)
    {
        *pResult = DLGC_WANTCHARS | DLGC_WANTARROWS | (IsList() ? 0 : DLGC_HASSETSEL);
        return TRUE;
    }

    // Runs a change that the parent must not hear about as the user's. The signal slots and the
    // popup overrides look at the count while fn runs; a count, unlike a flag, lets such blocks
    // nest.
    template <class F>
    void Quiet(F&& fn)
    {
        ++m_nQuiet;
        fn();
        --m_nQuiet;
    }
    void SetSelQuietly(int nIndex)
    {
        Quiet([&] { Combo()->setCurrentIndex(nIndex); });
    }
    // Searches round the list without regard to case, starting after nStartAfter, which is itself
    // tried last. With 4 items and 2 as the start, the order is 3, 0, 1, 2; a start that is
    // negative or past the end begins at 0.
    int Find(int nStartAfter, const QString& text, bool bExact) const
    {
        QComboBox* pCombo = Combo();
        const int nCount = pCombo->count();
        if (nCount == 0)
            return CB_ERR;
        const int nFirst = nStartAfter < 0 || nStartAfter >= nCount ? 0 : nStartAfter + 1;
        for (int k = 0; k < nCount; ++k) {
            const int i = (nFirst + k) % nCount;
            const QString item = pCombo->itemText(i);
            if (bExact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
                return i;
        }
        return CB_ERR;
    }

    int m_nQuiet = 0;
    // 0 until the parent or a message sets it; OnGetItemHeight then answers with the default.
    int m_nItemHeight = 0;
    // The combo's own row delegate, kept (the combo's list owns it) to size owner-drawn rows
    // alike.
    QPointer<QAbstractItemDelegate> m_pTextDelegate;
    // Set when the index changes while the list is open, and used up by OnPopupHidden.
    bool m_bPendingChoice = false;
};

// The Qt side of the combo. hWnd is null until OnCreated sets it, and the control is looked up
// through it at each event rather than kept as a pointer.
class ComboWidget : public QComboBox {
public:
    HWND hWnd = nullptr;

    void showPopup() override
    {
        if (ComboControl* p = ControlOf<ComboControl>(hWnd); p != nullptr && p->QuietDepth() == 0) {
            const auto keep = p->Keep();
            p->OnPopupShown();
        }
        // The parent's CBN_DROPDOWN handler may have destroyed the combo, in which case no list is
        // opened.
        if (IsWindow(hWnd))
            QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // Read before Qt hides the list, since afterwards it is invisible either way. Hiding a
        // list that was not open then sends no notifications.
        const bool bWasOpen = view() != nullptr && view()->isVisible();
        QComboBox::hidePopup();
        if (ComboControl* p = ControlOf<ComboControl>(hWnd); p != nullptr && bWasOpen && p->QuietDepth() == 0) {
            const auto keep = p->Keep();
            p->OnPopupHidden();
        }
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        ComboControl* p = ControlOf<ComboControl>(hWnd);
        if (p == nullptr || !p->IsOwnerDrawn()) {
            QComboBox::paintEvent(pEvent);
            return;
        }
        // The frame and arrow by the style, the chosen item by the parent.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The style gets no text to draw, as the content of the field is the parent's.
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect rcField = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // With nothing chosen, the frame and arrow are drawn and the parent is not asked.
        if (currentIndex() >= 0) {
            // ODS_COMBOBOXEDIT lets the parent tell the closed box from a row of the list; the
            // focus shows as a selected item.
            const UINT nState = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0);
            painter.drawImage(rcField.topLeft(), DrawOwnerItem(hWnd, currentIndex(), nState, rcField.size(),
                                                                itemData(currentIndex(), kDataRole).value<qulonglong>()));
        }
    }
};

// Sets the widget up in a fixed order: the handle, the edit line, the owner-drawn rows, the first
// text, and last the signals. The cast requires the widget to be a ComboWidget, which is what
// CComboBox::Create makes.
void ComboControl::OnCreated(const CString& strText)
{
    auto* pCombo = static_cast<ComboWidget*>(Combo());
    pCombo->hWnd = m_hWnd;
    // Creates the edit line, so it must come before the completer is removed and before the line's
    // signal is connected below.
    pCombo->setEditable(!IsList());
    // The edit line keeps what is typed: Qt's completer would finish "120" as "1200".
    if (!IsList())
        pCombo->setCompleter(nullptr);
    // Otherwise Enter in the edit line would add the typed text to the list.
    pCombo->setInsertPolicy(QComboBox::NoInsert);
    pCombo->setMaxVisibleItems(12);
    if (IsOwnerDrawn()) {
        // The text delegate is kept before it is replaced. Were the owner-drawn one kept instead,
        // its sizeHint would ask for CB_GETITEMHEIGHT, which calls DefaultItemHeight, which would
        // call sizeHint again without end.
        m_pTextDelegate = pCombo->itemDelegate();
        MeasureOwnerItems();
        pCombo->setItemDelegate(new OwnerDrawDelegate(pCombo, m_hWnd));
    }
    Quiet([&] {
        pCombo->setCurrentIndex(-1);
        if (!IsList())
            pCombo->setEditText(ToQString(strText));
    });
    // With pCombo as the context object, the connection ends when the widget is destroyed.
    QObject::connect(pCombo, &QComboBox::currentIndexChanged, pCombo, [this](int) {
            const auto keep = Keep();
        if (m_nQuiet == 0)
            OnUserIndexChanged();
    });
    // textEdited reports the user's edits and not text set by the program; a drop-down list has no
    // edit line to connect.
    if (QLineEdit* pLine = pCombo->lineEdit())
        QObject::connect(pLine, &QLineEdit::textEdited, pCombo, [this](const QString&) {
            const auto keep = Keep();
            if (m_nQuiet == 0)
                OnUserEditChanged();
        });
}

} // namespace

// For the test driver: the user's choice of an item.
void ChooseComboItem(HWND hCombo, int nIndex)
{
    // Does nothing when ControlOf finds no combo control for the handle.
    if (ComboControl* p = ControlOf<ComboControl>(hCombo))
        p->ChooseItem(nIndex);
}

} // namespace platform::ui

using namespace platform::ui;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The height in a template is that of the open list; the closed box has its own.
    RECT rc = rect;
    auto* pWidget = new ComboWidget;
    // Set before the height is asked for, because the size hint depends on the font.
    pWidget->setFont(DialogFont());
    // The caller's bottom edge is dropped: a rectangle from 10 to 110 with a hint of 24 ends at
    // 34. The box is at least 20 high.
    rc.bottom = rc.top + std::max(pWidget->sizeHint().height(), 20);
    return CreateNativeControl(this, pWidget, std::make_shared<ComboControl>(), dwStyle | WS_CHILD, rc, pParentWnd, nID);
}

// The const getters cast their constness away because SendMessage is not const; the messages they
// send leave the list as it is.
int CComboBox::GetCount() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL)); }
// Going through the signed LONG, -1 arrives as all one bits, which the handler reads back as a
// negative index.
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<LONG>(nSelect)))); }
int CComboBox::AddString(LPCTSTR lpszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString))); }

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(static_cast<LONG>(nIndex)), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(static_cast<LONG>(nIndex)),
                                                                       reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const int nLen = GetLBTextLen(nIndex);
    // A bad index gives CB_ERR, which is negative, and leaves the caller's string empty rather
    // than with its old text.
    if (nLen < 0) {
        rString.Empty();
        return;
    }
    // The byte length sizes the buffer first, since the copying overload cannot be told how much
    // room there is.
    GetLBText(nIndex, rString.GetBufferSetLength(nLen));
    rString.ReleaseBuffer();
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(static_cast<LONG>(nIndex))));
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_FINDSTRING, static_cast<WPARAM>(static_cast<LONG>(nStartAfter)),
                                                                       reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(static_cast<LONG>(nIndexStart)),
                                                                       reinterpret_cast<LPARAM>(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(static_cast<LONG>(nStartAfter)), reinterpret_cast<LPARAM>(lpszString)));
}

// A bad index comes back as CB_ERR turned unsigned, all one bits, not as 0.
DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(static_cast<LONG>(nIndex))));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(static_cast<LONG>(nIndex)), static_cast<LPARAM>(dwItemData)));
}

void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(const_cast<CComboBox*>(this)->SendMessage(CB_GETDROPPEDSTATE)); }
void CComboBox::Clear() { SendMessage(WM_CLEAR); }
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(const_cast<CComboBox*>(this)->SendMessage(CB_GETEDITSEL)); }

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Both positions are byte offsets cut to 16 bits; -1 becomes 0xFFFF and is read back as -1 by
    // OnSetEditSel.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<LONG>(nIndex)), static_cast<LPARAM>(cyItemHeight)));
}

int CComboBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(static_cast<LONG>(nIndex))));
}

// The base versions of DrawItem and MeasureItem just record that no override took over;
// OnChildNotify hands that flag to ReflectOwnerDraw.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) { m_bDefaultHandler = TRUE; }
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_bDefaultHandler = TRUE; }

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The combo's own DrawItem and MeasureItem get the first chance at owner-draw messages; what
    // they do not take goes on to CWnd.
    if (ReflectOwnerDraw(this, message, lParam, m_bDefaultHandler, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
