/*
 * Keeps the program's cursors and the state that decides which one Qt shows. A handle is the
 * address of an entry in one of two tables: standard shapes, made when first loaded, and program
 * images, registered by id. SetCursor, ShowCursor and SetCursorWindow change the shared state and
 * then let ApplyCursor put the result on the widget of the current cursor window. A wait in
 * progress takes precedence over the cursor that was set, and it also drives Qt's application-wide
 * override cursor.
 */
#include "platform/ui/cursor.h"

#include "platform/ui/qtbridge.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

#include <map>
#include <memory>

namespace {

struct CursorObject {
    UINT nID = 0;
    bool bStandard = false;
    QCursor cursor;
};

// Two tables, because one number may name both a standard cursor and a program cursor. The entries
// sit behind unique_ptr so that their addresses, which serve as handles, stay the same as the maps
// grow; nothing erases an entry.
struct CursorTables {
    std::map<UINT, std::unique_ptr<CursorObject>> standard;
    std::map<UINT, std::unique_ptr<CursorObject>> program;
};

CursorTables& Tables()
{
    // Built on first use, so a registration that runs during static initialisation already finds
    // the tables constructed.
    static CursorTables tables;
    return tables;
}

HCURSOR g_hCurrent = nullptr;
// Tells "no cursor set yet", which shows the arrow, from a null cursor set on purpose, which hides
// it.
bool g_bCurrentSet = false;
int g_nShowCount = 0;
int g_nWaitCount = 0;
HWND g_hCursorWnd = nullptr;
POINT g_ptCursor;

HCURSOR HandleOf(CursorObject* p)
{
    return reinterpret_cast<HCURSOR>(p);
}

CursorObject* ObjectOf(HCURSOR hCursor)
{
    auto* p = reinterpret_cast<CursorObject*>(hCursor);
    // The handle is compared with the known entries before it is ever dereferenced, so a null or
    // foreign handle gives nullptr.
    for (auto* table : {&Tables().standard, &Tables().program}) {
        for (auto& entry : *table) {
            if (entry.second.get() == p)
                return p;
        }
    }
    return nullptr;
}

// Several numbers can share a shape: 32640 and 32646 both give SizeAllCursor. For an unknown
// number *pShape is left unset, so callers must test the result first.
bool StandardShape(UINT nID, Qt::CursorShape* pShape)
{
    switch (nID) {
    case 32512: *pShape = Qt::ArrowCursor; return true;
    case 32513: *pShape = Qt::IBeamCursor; return true;
    case 32514: *pShape = Qt::WaitCursor; return true;
    case 32515: *pShape = Qt::CrossCursor; return true;
    case 32516: *pShape = Qt::UpArrowCursor; return true;
    case 32640: *pShape = Qt::SizeAllCursor; return true;
    case 32641: *pShape = Qt::ArrowCursor; return true;
    case 32642: *pShape = Qt::SizeFDiagCursor; return true;
    case 32643: *pShape = Qt::SizeBDiagCursor; return true;
    case 32644: *pShape = Qt::SizeHorCursor; return true;
    case 32645: *pShape = Qt::SizeVerCursor; return true;
    case 32646: *pShape = Qt::SizeAllCursor; return true;
    case 32648: *pShape = Qt::ForbiddenCursor; return true;
    case 32649: *pShape = Qt::PointingHandCursor; return true;
    case 32650: *pShape = Qt::BusyCursor; return true;
    case 32651: *pShape = Qt::WhatsThisCursor; return true;
    default: return false;
    }
}

// Shows the current cursor on the widget the mouse is over (or the capture's).
void ApplyCursor()
{
    QWidget* w = platform::ui::WidgetOf(CWnd::FromHandle(g_hCursorWnd));
    if (w == nullptr)
        return;
    // Asks GetCursor and not g_hCurrent, so that a wait in progress wins over the cursor that was
    // set.
    const HCURSOR hShown = GetCursor();
    if (hShown == nullptr || g_nShowCount < 0)
        w->setCursor(Qt::BlankCursor);
    else
        w->setCursor(platform::ui::QtCursorOf(hShown));
}

} // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName)
{
    if (lpCursorName == nullptr || !IS_INTRESOURCE(lpCursorName))
        return nullptr; // cursors are named by number only
    const UINT nID = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpCursorName));
    CursorTables& t = Tables();
    // The instance is only tested for null; every module shares the one program table.
    if (hInstance != nullptr) {
        auto it = t.program.find(nID);
        return it != t.program.end() ? HandleOf(it->second.get()) : nullptr;
    }
    auto it = t.standard.find(nID);
    if (it != t.standard.end())
        return HandleOf(it->second.get());
    Qt::CursorShape shape;
    if (!StandardShape(nID, &shape))
        return nullptr;
    auto pObject = std::make_unique<CursorObject>();
    pObject->nID = nID;
    pObject->bStandard = true;
    pObject->cursor = QCursor(shape);
    // Taken before the move, which leaves pObject empty.
    CursorObject* p = pObject.get();
    t.standard.emplace(nID, std::move(pObject));
    return HandleOf(p);
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    // The old cursor is the one that was set, not GetCursor's answer: during a wait the caller
    // would otherwise get the wait cursor and later restore that for good.
    const HCURSOR hOld = g_bCurrentSet ? g_hCurrent : LoadCursor(nullptr, IDC_ARROW);
    g_hCurrent = hCursor;
    g_bCurrentSet = true;
    ApplyCursor();
    return hOld;
}

HCURSOR GetCursor()
{
    if (g_nWaitCount > 0)
        return LoadCursor(nullptr, IDC_WAIT);
    return g_bCurrentSet ? g_hCurrent : LoadCursor(nullptr, IDC_ARROW);
}

int ShowCursor(BOOL bShow)
{
    // The calls add up: two hides take the count from 0 to -2, and it takes two shows before the
    // cursor is visible again.
    g_nShowCount += bShow ? 1 : -1;
    ApplyCursor();
    return g_nShowCount;
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr)
        return FALSE;
    *lpPoint = g_ptCursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // Recorded first, so that GetCursorPos gives the new position at once, without waiting for a
    // mouse event.
    platform::ui::NotePointerPos(x, y);
    // The offscreen platform has no pointer to move: there the position is only recorded.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
        QGuiApplication::platformName() != "offscreen")
        QCursor::setPos(x, y);
    return TRUE;
}

namespace platform::ui {

void NotePointerPos(int x, int y)
{
    g_ptCursor.x = x;
    g_ptCursor.y = y;
}

QCursor QtCursorOf(HCURSOR hCursor)
{
    CursorObject* p = ObjectOf(hCursor);
    return p != nullptr ? p->cursor : QCursor(Qt::ArrowCursor);
}

BOOL RegisterCursorImage(UINT nID, const QImage& image, int xHotSpot, int yHotSpot)
{
    // Checked before the table is touched, so a refused image leaves an earlier cursor of this id
    // as it was. A 32 pixel wide image takes hot spots 0 to 31.
    if (image.isNull() || xHotSpot < 0 || yHotSpot < 0 || xHotSpot >= image.width() || yHotSpot >= image.height())
        return FALSE;
    auto& program = Tables().program;
    auto it = program.find(nID);
    if (it == program.end())
        it = program.emplace(nID, std::make_unique<CursorObject>()).first;
    // Replacing keeps the handle, so cursors already loaded show the new image.
    it->second->nID = nID;
    it->second->cursor = QCursor(QPixmap::fromImage(image), xHotSpot, yHotSpot);
    return TRUE;
}

QImage ImageFromRows(int nWidth, int nHeight, const char* const* ppRows)
{
    if (ppRows == nullptr || nWidth <= 0 || nHeight <= 0 || nWidth > 256 || nHeight > 256)
        return QImage();
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    for (int y = 0; y < nHeight; ++y) {
        // ppRows must hold nHeight pointers; a null one refuses the whole image.
        const char* pRow = ppRows[y];
        if (pRow == nullptr)
            return QImage();
        for (int x = 0; x < nWidth; ++x) {
            QRgb rgb;
            switch (pRow[x]) {
            case '.':
                rgb = qRgba(0, 0, 0, 0);
                break;
            case '#':
                rgb = qRgba(0, 0, 0, 255);
                break;
            case 'o':
                rgb = qRgba(255, 255, 255, 255);
                break;
            default:
                return QImage(); // includes a row that ends early
            }
            image.setPixel(x, y, rgb);
        }
        // The row must end exactly at nWidth. Reading this character stays inside the string,
        // because the loop has already found nWidth characters that are not the terminator.
        if (pRow[nWidth] != '\0')
            return QImage();
    }
    return image;
}

BOOL RegisterCursorResource(UINT nID, int nWidth, int nHeight, const char* const* ppRows, int xHotSpot, int yHotSpot)
{
    const QImage image = ImageFromRows(nWidth, nHeight, ppRows);
    return !image.isNull() && RegisterCursorImage(nID, image, xHotSpot, yHotSpot);
}

UINT GetCursorResourceId(HCURSOR hCursor)
{
    CursorObject* p = ObjectOf(hCursor);
    return p != nullptr ? p->nID : 0;
}

// Waits nest, but Qt gets one override cursor for all of them: the calls 1, 1, -1, -1 take the
// count through 1, 2, 1, 0, with one set at the start and one restore at the end. Only the sign of
// nCode counts, and an extra -1 at zero changes nothing.
void DoWaitCursor(int nCode)
{
    const int nBefore = g_nWaitCount;
    if (nCode > 0)
        ++g_nWaitCount;
    else if (nCode < 0 && g_nWaitCount > 0)
        --g_nWaitCount;
    // Without an application object only the count is kept, which GetCursor still obeys.
    if (QGuiApplication::instance() == nullptr)
        return;
    if (nBefore == 0 && g_nWaitCount > 0)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (nBefore > 0 && g_nWaitCount == 0)
        QGuiApplication::restoreOverrideCursor();
    else if (nCode == 0 && g_nWaitCount > 0)
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}

int GetWaitCursorCount()
{
    return g_nWaitCount;
}

void SetCursorWindow(HWND hWnd)
{
    if (hWnd == g_hCursorWnd)
        return;
    g_hCursorWnd = hWnd;
    ApplyCursor();
}

} // namespace platform::ui
