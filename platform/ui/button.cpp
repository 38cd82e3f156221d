/*
 * Implements push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons behind
 * the Windows button messages. CButton's accessors send messages, which the control object
 * attached to the window answers from its own copy of text, check, pushed state and bitmap,
 * passing changes on to a Qt widget where one does the drawing. Group boxes and owner-drawn
 * buttons have no Qt button and are painted and tracked here. Clicks from both sorts meet in
 * OnClicked, which updates the check state before it notifies the parent.
 */
#include "platform/ui/button.h"

#include "platform/ui/controlproc.h"
#include "platform/ui/syscolor.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace platform::ui {

namespace {

DWORD StyleOf(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd != nullptr ? pWnd->GetStyle() : 0;
}

bool IsCheckKind(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Qt toggles a check box itself on a click; Windows leaves a plain BS_CHECKBOX to the
// program and checks an automatic radio button (never clears it).
template <class Base>
class CheckWidget : public Base {
public:
    // Set by CButton::Create right after construction; a later style message does not change it.
    DWORD dwType = BS_AUTOCHECKBOX;

protected:
    // Qt calls this during a click, before it emits clicked. For BS_CHECKBOX, BS_3STATE and
    // BS_RADIOBUTTON nothing happens, so their mark waits for a BM_SETCHECK from the program.
    void nextCheckState() override
    {
        if (dwType == BS_AUTOCHECKBOX || dwType == BS_AUTO3STATE)
            Base::nextCheckState();
        else if (dwType == BS_AUTORADIOBUTTON)
            this->setChecked(true);
    }
};

// The Windows side of one button. Its members hold the state that messages ask for, because a
// drawn kind has no Qt button to hold it and a native one may show something else, such as an
// empty text beside a picture.
class ButtonControl : public ControlBase {
public:
    // Read from the window style on each call, so a switch made by BM_SETSTYLE takes effect at
    // once.
    DWORD Type() const { return Style() & BS_TYPEMASK; }
    bool IsDrawn() const { return Type() == BS_GROUPBOX || Type() == BS_OWNERDRAW; }
    // Null for the drawn kinds, whose widget is not a QAbstractButton and must not be cast to one.
    // The handlers use that null to choose between updating Qt and repainting.
    QAbstractButton* Button() const { return IsDrawn() ? nullptr : static_cast<QAbstractButton*>(Widget()); }

    void OnCreated(const CString& strText) override
    {
        m_strText = strText;
        if (QAbstractButton* pButton = Button()) {
            pButton->setText(ButtonText(strText));
            if (QPushButton* pPush = qobject_cast<QPushButton*>(pButton))
                pPush->setDefault(Type() == BS_DEFPUSHBUTTON);
            // Qt emits clicked for the user's clicks and for click(), but not for setChecked or
            // setDown. Setting a check by message therefore sends no BN_CLICKED.
            QObject::connect(pButton, &QAbstractButton::clicked, pButton, [this]() {
            const auto keep = Keep(); OnClicked(); });
        }
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        switch (message) {
        case WM_SETTEXT: return OnSetText(lParam, pResult);
        case WM_GETTEXT: return OnGetText(wParam, lParam, pResult);
        case WM_GETTEXTLENGTH: return OnGetTextLength(pResult);
        case BM_GETCHECK: return OnGetCheck(pResult);
        case BM_SETCHECK: return OnSetCheck(wParam, pResult);
        case BM_GETSTATE: return OnGetState(pResult);
        case BM_SETSTATE: return OnSetState(wParam);
        case BM_SETSTYLE: return OnSetStyle(wParam);
        case BM_CLICK: return OnClick();
        case BM_SETIMAGE: return OnSetImage(wParam, lParam, pResult);
        case BM_GETIMAGE: return OnGetImage(pResult);
        case WM_GETDLGCODE: return OnGetDlgCode(pResult);
        case WM_PAINT: return OnPaint();
        case WM_ERASEBKGND: return OnEraseBackground(pResult);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return OnLButtonDown();
        case WM_MOUSEMOVE: return OnMouseMove(lParam);
        case WM_LBUTTONUP: return OnLButtonUp();
        case WM_CAPTURECHANGED: return OnCaptureChanged();
        case WM_KEYUP: return OnKeyUp(wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: return OnFocusChange();
        case WM_ENABLE: return OnEnable();
        default:
            return FALSE;
        }
    }

    // What a click does: the automatic kinds change their check first.
    void Click()
    {
        // For a native button click() runs the usual chain: nextCheckState, the clicked signal,
        // then OnClicked. A disabled one ignores the call.
        if (QAbstractButton* pButton = Button()) {
            if (pButton->isEnabled())
                pButton->click();
            return;
        }
        // An owner-drawn button has no Qt button to click, so it notifies directly. A group box
        // does nothing.
        if (Type() == BS_OWNERDRAW)
            OnClicked();
    }

private:
    // The handlers of ControlWindowProc's messages: TRUE when the message is handled (the
    // answer in *pResult), FALSE when the default handling goes on.
    BOOL OnSetText(LPARAM lParam, LRESULT* pResult)
    {
        QAbstractButton* pButton = Button();
        // Stored even when a native button exists, since OnSetImage may blank the button's text
        // and needs this copy to restore it.
        m_strText = reinterpret_cast<LPCTSTR>(lParam);
        if (pButton != nullptr)
            pButton->setText(ButtonText(m_strText));
        else if (CWnd* pWnd = Wnd())
            pWnd->Invalidate();
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnGetText(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        *pResult = CopyTextOut(m_strText, reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
        return TRUE;
    }

    BOOL OnGetTextLength(LRESULT* pResult)
    {
        *pResult = m_strText.GetLength();
        return TRUE;
    }

    BOOL OnGetCheck(LRESULT* pResult)
    {
        *pResult = m_nCheck;
        return TRUE;
    }

    BOOL OnSetCheck(WPARAM wParam, LRESULT* pResult)
    {
        SetCheckState(static_cast<UINT>(wParam));
        *pResult = 0;
        return TRUE;
    }

    BOOL OnGetState(LRESULT* pResult)
    {
        // The check value shares the result with two flags: a checked button that is held down and
        // has the focus answers 1 | 4 | 8 = 13. isDown covers a press by the user, m_bPushed one
        // set by BM_SETSTATE or tracked here.
        QAbstractButton* pButton = Button();
        *pResult = m_nCheck | (m_bPushed || (pButton != nullptr && pButton->isDown()) ? BST_PUSHED : 0) |
                   (::GetFocus() == m_hWnd ? BST_FOCUS : 0);
        return TRUE;
    }

    BOOL OnSetState(WPARAM wParam)
    {
        QAbstractButton* pButton = Button();
        // Changes only the look; no click follows when the state goes back to 0.
        m_bPushed = wParam != 0;
        if (pButton != nullptr)
            pButton->setDown(m_bPushed);
        else if (CWnd* pWnd = Wnd())
            pWnd->Invalidate(FALSE);
        return TRUE;
    }

    BOOL OnSetStyle(WPARAM wParam)
    {
        QAbstractButton* pButton = Button();
        if (WndState* s = State(); s != nullptr) {
            // The kind of a native button stays what it was made as; the default mark follows.
            const DWORD dwNew = static_cast<DWORD>(wParam) & BS_TYPEMASK;
            // Only a change between plain and default push button is carried out, as other kinds
            // would need a different widget. Asking a check box to become a push button leaves its
            // style alone, yet the message still counts as handled.
            if ((dwNew == BS_PUSHBUTTON || dwNew == BS_DEFPUSHBUTTON) &&
                (Type() == BS_PUSHBUTTON || Type() == BS_DEFPUSHBUTTON)) {
                // Replaces the type bits and keeps the rest of the style.
                s->dwStyle = (s->dwStyle & ~BS_TYPEMASK) | dwNew;
                if (QPushButton* pPush = qobject_cast<QPushButton*>(pButton))
                    pPush->setDefault(dwNew == BS_DEFPUSHBUTTON);
            }
        }
        return TRUE;
    }

    BOOL OnClick()
    {
        Click();
        return TRUE;
    }

    // Answers with the previous bitmap, read before the new one is stored. The control never
    // deletes either handle, so both remain the caller's to free. For an image type other than
    // IMAGE_BITMAP nothing changes and the current handle comes back.
    BOOL OnSetImage(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        QAbstractButton* pButton = Button();
        *pResult = reinterpret_cast<LRESULT>(m_hBitmap);
        if (wParam == IMAGE_BITMAP) {
            m_hBitmap = reinterpret_cast<HBITMAP>(lParam);
            if (pButton != nullptr) {
                const QImage image = ImageFromBitmap(m_hBitmap);
                // A null image clears the icon.
                pButton->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
                pButton->setIconSize(image.size());
                // The caption gives way only when there is a bitmap and the style has BS_BITMAP;
                // otherwise it stays beside the icon or returns once the bitmap is removed.
                pButton->setText(m_hBitmap != nullptr && (Style() & BS_BITMAP) ? QString() : ButtonText(m_strText));
            }
        }
        return TRUE;
    }

    BOOL OnGetImage(LRESULT* pResult)
    {
        *pResult = reinterpret_cast<LRESULT>(m_hBitmap);
        return TRUE;
    }

    BOOL OnGetDlgCode(LRESULT* pResult)
    {
        // Tells the dialog code how to treat the button, for instance whether it can carry the
        // default mark. Check boxes end in the last branch.
        if (Type() == BS_GROUPBOX)
            *pResult = DLGC_STATIC;
        else if (IsRadioKind(Type()))
            *pResult = DLGC_BUTTON | DLGC_RADIOBUTTON;
        else if (Type() == BS_DEFPUSHBUTTON)
            *pResult = DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        else if (Type() == BS_PUSHBUTTON || Type() == BS_OWNERDRAW)
            *pResult = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        else
            *pResult = DLGC_BUTTON;
        return TRUE;
    }

    BOOL OnPaint()
    {
        // Native kinds are drawn by their Qt widget, so the message goes on to the default
        // handling.
        if (!IsDrawn())
            return FALSE;
        Paint();
        return TRUE;
    }

    BOOL OnEraseBackground(LRESULT* pResult)
    {
        // Reports the background as erased for the drawn kinds; a group box fills its whole area
        // when it paints.
        return IsDrawn() ? (*pResult = 1, TRUE) : FALSE;
    }

    BOOL OnLButtonDown()
    {
        // Double clicks arrive here too, so the second press of a quick pair is tracked like the
        // first. With the capture taken, moves and the release reach the button even when the
        // pointer has left it.
        if (Type() != BS_OWNERDRAW)
            return FALSE;
        ::SetFocus(m_hWnd);
        ::SetCapture(m_hWnd);
        m_bTracking = true;
        SetPushed(true);
        return TRUE;
    }

    BOOL OnMouseMove(LPARAM lParam)
    {
        if (Type() == BS_OWNERDRAW && m_bTracking) {
            CRect rc;
            Wnd()->GetClientRect(&rc);
            // The button rises when the pointer is dragged off it and sinks again when it returns.
            // The position comes packed in lParam, x in the low word and y in the high word.
            SetPushed(rc.PtInRect(CPoint(static_cast<DWORD>(lParam))) != FALSE);
            return TRUE;
        }
        return FALSE;
    }

    BOOL OnLButtonUp()
    {
        if (Type() == BS_OWNERDRAW && m_bTracking) {
            // Tracking ends before ReleaseCapture, because losing the capture sends
            // WM_CAPTURECHANGED and OnCaptureChanged would take an active press for a cancelled
            // one.
            m_bTracking = false;
            // Kept in a local because SetPushed(false) clears it. It is false when the pointer was
            // released outside, and then no click follows.
            const bool bClick = m_bPushed;
            ::ReleaseCapture();
            SetPushed(false);
            // Comes last, so the button is already up and the capture free when the parent's
            // handler runs, for example to open a dialog.
            if (bClick)
                OnClicked();
            return TRUE;
        }
        return FALSE;
    }

    BOOL OnCaptureChanged()
    {
        // Still tracking here means something else took the capture in mid-press: the button rises
        // and no click is sent.
        if (m_bTracking) {
            m_bTracking = false;
            SetPushed(false);
        }
        return FALSE;
    }

    BOOL OnKeyUp(WPARAM wParam)
    {
        // The space bar clicks when it is released. Native kinds leave this key to Qt.
        if (Type() == BS_OWNERDRAW && wParam == VK_SPACE) {
            OnClicked();
            return TRUE;
        }
        return FALSE;
    }

    BOOL OnFocusChange()
    {
        // The repaint lets the parent draw with the current ODS_FOCUS flag. FALSE then lets the
        // default focus handling go on.
        if (Type() == BS_OWNERDRAW)
            if (CWnd* pWnd = Wnd())
                pWnd->Invalidate(FALSE);
        return FALSE;
    }

    BOOL OnEnable()
    {
        // Both drawn kinds look different when disabled: a group box grays its caption and an
        // owner-drawn button passes ODS_DISABLED.
        if (IsDrawn())
            if (CWnd* pWnd = Wnd())
                pWnd->Invalidate(FALSE);
        return FALSE;
    }

    static QString ButtonText(const CString& str)
    {
        // Windows marks access keys with '&'; Qt does the same, so the text stays as it is.
        return ToQString(str);
    }

    void SetCheckState(UINT nCheck)
    {
        // A value above BST_INDETERMINATE counts as checked, so 5 is stored as 1.
        m_nCheck = nCheck > BST_INDETERMINATE ? BST_CHECKED : nCheck;
        if (QCheckBox* pCheck = qobject_cast<QCheckBox*>(Widget())) {
            // Tristate decides whether clicks on an automatic box step through two states or
            // three.
            pCheck->setTristate(Type() == BS_3STATE || Type() == BS_AUTO3STATE);
            pCheck->setCheckState(m_nCheck == BST_CHECKED ? Qt::Checked
                                                          : m_nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
        } else if (QAbstractButton* pButton = Button(); pButton != nullptr && pButton->isCheckable()) {
            // A radio button shows a mark only for BST_CHECKED. Push buttons aren't checkable, so
            // for them only m_nCheck changes.
            pButton->setChecked(m_nCheck == BST_CHECKED);
        }
    }

    void OnClicked()
    {
        // The widget has already changed when this runs. Copying its state first means a parent
        // that sends BM_GETCHECK from its BN_CLICKED handler gets the new value.
        if (QCheckBox* pCheck = qobject_cast<QCheckBox*>(Widget()))
            m_nCheck = pCheck->checkState() == Qt::Checked ? BST_CHECKED
                                                           : pCheck->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
        else if (qobject_cast<QRadioButton*>(Widget()) != nullptr)
            m_nCheck = static_cast<QRadioButton*>(Widget())->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        // The other buttons are cleared before the notification, so the parent sees the group with
        // a single automatic button checked.
        if (Type() == BS_AUTORADIOBUTTON && m_nCheck == BST_CHECKED)
            ClearGroupRadios();
        NotifyParent(BN_CLICKED);
    }

    // The other automatic radio buttons of the group lose their check.
    void ClearGroupRadios()
    {
        CWnd* pWnd = Wnd();
        CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
        if (pParent == nullptr)
            return;
        std::vector<HWND> siblings;
        // GW_CHILD and GW_HWNDNEXT walk the children in window order, which is the order that
        // defines groups.
        for (CWnd* p = pParent->GetWindow(GW_CHILD); p != nullptr; p = p->GetWindow(GW_HWNDNEXT))
            siblings.push_back(p->m_hWnd);
        const auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
        if (it == siblings.end())
            return;
        size_t nFirst = static_cast<size_t>(it - siblings.begin());
        // Goes back to the nearest window with WS_GROUP, or to the first child. If children 0 and
        // 3 of five have the style and child 2 was clicked, the group is 0 to 2, and the loop
        // below stops at 3.
        while (nFirst > 0 && !(StyleOf(siblings[nFirst]) & WS_GROUP))
            --nFirst;
        for (size_t i = nFirst; i < siblings.size(); ++i) {
            // The first window is exempt, since its own WS_GROUP opens the group instead of ending
            // it.
            if (i > nFirst && (StyleOf(siblings[i]) & WS_GROUP))
                break;
            if (siblings[i] == m_hWnd)
                continue;
            // Plain BS_RADIOBUTTON siblings and other controls keep their state. Clearing goes
            // through SetCheckState, so the cleared buttons send no notification.
            if (ButtonControl* pOther = ControlOf<ButtonControl>(siblings[i]);
                pOther != nullptr && pOther->Type() == BS_AUTORADIOBUTTON)
                pOther->SetCheckState(BST_UNCHECKED);
        }
    }

    void SetPushed(bool bPushed)
    {
        // Mouse moves call this repeatedly; without the early return each one would repaint the
        // button.
        if (m_bPushed == bPushed)
            return;
        m_bPushed = bPushed;
        if (CWnd* pWnd = Wnd()) {
            pWnd->Invalidate(FALSE);
            // Paints at once, so the press shows even if the parent's click handler then takes a
            // while.
            pWnd->UpdateWindow();
        }
    }

    void Paint()
    {
        CWnd* pWnd = Wnd();
        PaintControl(pWnd, [&](CDC* pDC, PAINTSTRUCT&) {
            CRect rc;
            pWnd->GetClientRect(&rc);
            if (Type() == BS_OWNERDRAW) {
                // The parent does the drawing. The state flags are gathered at paint time, which
                // is why changes of push, focus or enabling need no more than an invalidate.
                // Without a parent nothing is drawn.
                DRAWITEMSTRUCT dis;
                dis.CtlType = ODT_BUTTON;
                dis.CtlID = Id();
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = (m_bPushed ? ODS_SELECTED : 0) | (::GetFocus() == m_hWnd ? ODS_FOCUS : 0) |
                                (pWnd->IsWindowEnabled() ? 0 : ODS_DISABLED);
                dis.hwndItem = m_hWnd;
                dis.hDC = pDC->m_hDC;
                dis.rcItem = rc;
                if (HWND hParent = Parent())
                    ::SendMessage(hParent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
                return;
            }
            PaintGroupBox(pWnd, rc);
        });
    }

    void PaintGroupBox(CWnd* pWnd, const CRect& rc)
    {
        // Paints with Qt straight into the window's image instead of through the DC.
        QImage* pSurface = SurfaceOf(pWnd);
        if (pSurface == nullptr)
            return;
        QPainter painter(pSurface);
        painter.fillRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), SysQColor(COLOR_BTNFACE));
        painter.setFont(DialogFont());
        const QFontMetrics fm(painter.font());
        // The top edge runs through the middle of the caption: a font 16 pixels high puts it at y
        // 8.
        const int yLine = fm.height() / 2;
        painter.setPen(SysQColor(COLOR_BTNSHADOW));
        // Two frames one pixel apart look like an etched groove. drawRect covers one pixel more
        // than the width it is given, so in a box 100 wide the shadow spans x 0 to 98 and the
        // highlight 1 to 99.
        painter.drawRect(QRect(0, yLine, rc.Width() - 2, rc.Height() - yLine - 2));
        painter.setPen(SysQColor(COLOR_BTNHIGHLIGHT));
        painter.drawRect(QRect(1, yLine + 1, rc.Width() - 2, rc.Height() - yLine - 2));
        QString text = ToQString(m_strText);
        // The access key mark isn't shown: "&Options" reads "Options".
        text.remove(QLatin1Char('&'));
        if (!text.isEmpty()) {
            // The caption starts 8 pixels in, with 4 extra pixels shared between its sides.
            // Filling this area first breaks the frame line behind the text.
            const QRect rcText(8, 0, fm.horizontalAdvance(text) + 4, fm.height());
            painter.fillRect(rcText, SysQColor(COLOR_BTNFACE));
            painter.setPen(SysQColor(pWnd->IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            painter.drawText(rcText, Qt::AlignCenter, text);
        }
    }

    CString m_strText;
    // The answer to BM_GETCHECK; SetCheckState and OnClicked keep it in step with the widget.
    UINT m_nCheck = BST_UNCHECKED;
    bool m_bPushed = false;
    // True from a press on an owner-drawn button until its release or the loss of the capture.
    bool m_bTracking = false;
    // Borrowed from whoever set it, who must keep it alive while it is set.
    HBITMAP m_hBitmap = nullptr;
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

// The type bits choose the widget. Group boxes and owner-drawn buttons get a window painted by
// ButtonControl, check and radio kinds a CheckWidget, and any other type a plain push button. The
// result is FALSE when the window can't be made.
BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const DWORD dwType = dwStyle & BS_TYPEMASK;
    auto pControl = std::make_shared<ButtonControl>();
    dwStyle |= WS_CHILD;
    if (dwType == BS_GROUPBOX || dwType == BS_OWNERDRAW) {
        if (!CreateDrawnControl(this, pControl, dwStyle, rect, pParentWnd, nID, lpszCaption))
            return FALSE;
        // Group boxes lie under the controls they frame, whatever the order they were made in.
        if (dwType == BS_GROUPBOX)
            if (QWidget* w = WidgetOf(this))
                w->lower();
        return TRUE;
    }
    QAbstractButton* pButton = nullptr;
    if (IsCheckKind(dwType)) {
        auto* p = new CheckWidget<QCheckBox>;
        p->dwType = dwType;
        pButton = p;
    } else if (IsRadioKind(dwType)) {
        // Qt refuses to uncheck the checked button of an exclusive set, which ClearGroupRadios has
        // to be able to do.
        auto* p = new CheckWidget<QRadioButton>;
        p->dwType = dwType;
        // Windows groups radio buttons by WS_GROUP, not by parent.
        p->setAutoExclusive(false);
        pButton = p;
    } else {
        auto* p = new QPushButton;
        // Qt would otherwise let a button in a dialog become the default by itself; here only
        // BS_DEFPUSHBUTTON decides.
        p->setAutoDefault(false);
        pButton = p;
    }
    return CreateNativeControl(this, pButton, pControl, dwStyle, rect, pParentWnd, nID, lpszCaption);
}

// The state lives in the control, so even this query is a message. SendMessage isn't const, hence
// the cast.
UINT CButton::GetState() const { return static_cast<UINT>(const_cast<CButton*>(this)->SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
int CButton::GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFF; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }

// Returns the bitmap shown before, which the control does not delete.
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CButton::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}

// Reached when a class does not override it. The flag tells OnChildNotify that nothing was drawn;
// an override that calls this base version sets it too.
void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
    m_bDrawItemDefault = TRUE;
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        // Cleared before each call, so the test below reflects this drawing request and not an
        // earlier one. If the flag comes back set, the message goes on to CWnd.
        m_bDrawItemDefault = FALSE;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (!m_bDrawItemDefault) {
            if (pResult != nullptr)
                *pResult = TRUE;
            return TRUE;
        }
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
