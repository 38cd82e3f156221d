// BRIDGE FOR THE DIALOG LAYER ONLY. Program code never includes this header: it is where the
// controls (edit, button, combo box, ...) keep their behaviour over Qt.
//
// A control is a window like any other: its object (CEdit, CButton, or whatever class
// subclassed it) gets every message first, and what the object passes on to DefWindowProc
// reaches the control's behaviour (a ControlBase), as a window class's procedure does on
// Windows. Native controls wrap a Qt widget (QLineEdit, QComboBox, ...); drawn controls
// (statics, owner-drawn buttons, list boxes, list views, up-down controls) paint their
// window's surface.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/qtbridge.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>

class CDC;
// The image list's data lives at global scope (imagelist.h); declared here, not inside the
// namespace, so that this name and imagelist.h's name are one type in every source.
struct IMAGELISTDATA;

namespace platform::ui {

class ControlBase : public ControlProc, public std::enable_shared_from_this<ControlBase> {
public:
    ControlBase() = default;
    ~ControlBase() override = default;
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    HWND m_hWnd = nullptr;

    // Holds the behaviour alive while it reacts to Qt (a signal) or to the test driver: the
    // parent's handling of a notification may destroy the window and with it this object.
    std::shared_ptr<ControlBase> Keep() { return shared_from_this(); }

    // Called once the window exists, with the text it was created with.
    virtual void OnCreated(const CString& strText) { (void)strText; }

    CWnd* Wnd() const { return CWnd::FromHandle(m_hWnd); }
    WndState* State() const { return StateOf(m_hWnd); }
    QWidget* Widget() const;
    bool Alive() const { return IsWindow(m_hWnd) != FALSE; }
    UINT Id() const;
    DWORD Style() const;
    HWND Parent() const;

    // WM_COMMAND with the code to the parent, at once. FALSE when the control's window did
    // not survive the parent's handling.
    bool NotifyParent(UINT nCode);
    // WM_NOTIFY to the parent with a record that starts with an NMHDR (filled here).
    LRESULT NotifyParent(NMHDR* pHdr, UINT nCode);
};

// Makes pWnd a native control over pWidget with the behaviour pControl. rect is in the
// parent's client coordinates.
BOOL CreateNativeControl(CWnd* pWnd, QWidget* pWidget, std::shared_ptr<ControlBase> pControl, DWORD dwStyle,
                         const RECT& rect, CWnd* pParentWnd, UINT nID, LPCTSTR lpszText = nullptr,
                         DWORD dwExStyle = 0);
// Makes pWnd a drawn control (a window of this layer with a surface) with that behaviour.
BOOL CreateDrawnControl(CWnd* pWnd, std::shared_ptr<ControlBase> pControl, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, LPCTSTR lpszText = nullptr, DWORD dwExStyle = 0);
// A message parameter as the signed 32-bit number the control messages pass in it (an index,
// -1 for none, a position).
inline int IntParam(WPARAM wParam) { return static_cast<int>(static_cast<LONG>(wParam)); }
inline int IntParam(LPARAM lParam) { return static_cast<int>(static_cast<LONG>(lParam)); }

// The behaviour of a control window, when it is one of this type.
template <class T>
T* ControlOf(HWND hWnd)
{
    WndState* s = StateOf(hWnd);
    return s != nullptr ? dynamic_cast<T*>(s->pControl.get()) : nullptr;
}

// The font of dialogs and controls (its size follows the pinned screen resolution).
QFont DialogFont();
// Text of the program (UTF-8) and of Qt.
inline QString ToQString(const CString& s) { return QString::fromUtf8(s.c_str(), s.GetLength()); }
inline QString ToQString(LPCTSTR psz) { return QString::fromUtf8(psz != nullptr ? psz : ""); }
inline CString FromQString(const QString& s) { return CString(s.toUtf8().toStdString()); }
// Byte offsets of a CString and character positions of the same text as a QString.
int QtPosFromByte(const QString& text, int nByte);
int BytePosFromQt(const QString& text, int nPos);
// Copies text into a caller's buffer of nMax bytes the way WM_GETTEXT does; returns the
// bytes copied without the terminator.
int CopyTextOut(const CString& str, LPTSTR pBuf, int nMax);
QColor QColorOf(COLORREF cr);
// A system colour (syscolor.h index) as a Qt colour.
QColor SysQColor(int nIndex);
// The pixels of a bitmap handle; a null image for a handle that is no bitmap.
QImage ImageFromBitmap(HBITMAP hBitmap);

// An image of an image list (a list view draws them straight onto its surface).
const QImage* ImageListImage(::IMAGELISTDATA* hImageList, int nImage);

// The user's actions the test driver asks for: an item chosen in a combo box's list, an
// arrow of an up-down control pressed and released (nDirection +1 up, -1 down).
void ChooseComboItem(HWND hCombo, int nIndex);
void PressSpinArrow(HWND hSpin, int nDirection);
// The user's action on a scroll-bar control (nBar SB_CTL) or on a window's own bar (SB_HORZ,
// SB_VERT): an arrow, a page click, a jump to an end (SB_LINE..., SB_PAGE..., SB_TOP,
// SB_BOTTOM), or the thumb dragged to nPos (SB_THUMBTRACK) and let go there (SB_THUMBPOSITION).
void ActOnScrollBar(HWND hWnd, int nBar, UINT nSBCode, int nPos = 0);

// A parent's draw or measure request offered to a control object's DrawItem and MeasureItem
// (WM_DRAWITEM, WM_MEASUREITEM): TRUE when a derived class handled it. The base class's
// handlers only set bDefault, so that the parent draws what no derived class does.
template <class T>
BOOL ReflectOwnerDraw(T* pControl, UINT message, LPARAM lParam, BOOL& bDefault, LRESULT* pResult)
{
    if (message != WM_DRAWITEM && message != WM_MEASUREITEM)
        return FALSE;
    bDefault = FALSE;
    if (message == WM_DRAWITEM)
        pControl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    else
        pControl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    if (bDefault)
        return FALSE;
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

// Runs fn with a device context on the control's surface, the paint bracket around it
// (erase, DC limited to the update region, validation).
template <class F>
void PaintControl(CWnd* pWnd, F&& fn);

} // namespace platform::ui

#include "platform/gdi/dc.h"

template <class F>
void platform::ui::PaintControl(CWnd* pWnd, F&& fn)
{
    PAINTSTRUCT ps;
    CDC* pDC = pWnd->BeginPaint(&ps);
    if (pDC != nullptr)
        fn(pDC, ps);
    pWnd->EndPaint(&ps);
}
