/*
 * Keeps icons in two process-wide tables keyed by number and hands out the address of a table
 * entry as the HICON. Standard entries are made from the Qt style when first loaded, while program
 * entries exist only once registered. Functions that take a handle look it up in both tables
 * before using it, so drawing and id queries share one check. Drawing goes from handle to QIcon to
 * an image of the chosen size, which is then put on the DC.
 */
#include "platform/ui/icon.h"

#include "platform/gdi/dc.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/resimage.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

#include <map>
#include <memory>

namespace {

// Its address is the handle, so an entry has to stay where it is; the unique_ptr in the tables
// keeps it in place when the map changes.
struct IconObject {
    UINT nID = 0;
    QIcon icon;
};

// Two maps, because a program icon may carry the same number as a standard one.
struct IconTables {
    std::map<UINT, std::unique_ptr<IconObject>> standard;
    std::map<UINT, std::unique_ptr<IconObject>> program;
};

IconTables& IconTableSet()
{
    static IconTables tables;
    return tables;
}

// Leaves *pPixmap unset when it returns false, so the result must be tested first.
bool StandardPixmap(UINT nID, QStyle::StandardPixmap* pPixmap)
{
    switch (nID) {
    case 32512: *pPixmap = QStyle::SP_DesktopIcon; return true;
    case 32513: *pPixmap = QStyle::SP_MessageBoxCritical; return true;
    case 32514: *pPixmap = QStyle::SP_MessageBoxQuestion; return true;
    case 32515: *pPixmap = QStyle::SP_MessageBoxWarning; return true;
    case 32516: *pPixmap = QStyle::SP_MessageBoxInformation; return true;
    default: return false;
    }
}

// Compares addresses without dereferencing the handle, so a null or foreign value simply gives
// nullptr. The search is linear over both tables.
IconObject* ObjectOf(HICON hIcon)
{
    auto* p = reinterpret_cast<IconObject*>(hIcon);
    for (auto* table : {&IconTableSet().standard, &IconTableSet().program}) {
        for (auto& entry : *table) {
            if (entry.second.get() == p)
                return p;
        }
    }
    return nullptr;
}

} // namespace

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName)
{
    if (lpIconName == nullptr || !IS_INTRESOURCE(lpIconName))
        return nullptr; // icons are named by number only
    const UINT nID = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpIconName));
    IconTables& t = IconTableSet();
    // The instance is tested only for null; its value selects no particular module.
    if (hInstance != nullptr) {
        auto it = t.program.find(nID);
        return it != t.program.end() ? reinterpret_cast<HICON>(it->second.get()) : nullptr;
    }
    auto it = t.standard.find(nID);
    if (it == t.standard.end()) {
        QStyle::StandardPixmap pixmap;
        if (!StandardPixmap(nID, &pixmap))
            return nullptr;
        // The style belongs to the application, so that has to exist before standardIcon is asked.
        platform::ui::EnsureApplication();
        auto pObject = std::make_unique<IconObject>();
        pObject->nID = nID;
        pObject->icon = QApplication::style()->standardIcon(pixmap);
        it = t.standard.emplace(nID, std::move(pObject)).first;
    }
    return reinterpret_cast<HICON>(it->second.get());
}

namespace platform::ui {

QIcon QtIconOf(HICON hIcon)
{
    IconObject* p = ObjectOf(hIcon);
    return p != nullptr ? p->icon : QIcon();
}

BOOL RegisterIconImage(UINT nID, const QImage& image)
{
    // Refused before the table is touched, so a failed replacement leaves the earlier icon in
    // place.
    if (image.isNull())
        return FALSE;
    auto& program = IconTableSet().program;
    auto it = program.find(nID);
    if (it == program.end())
        it = program.emplace(nID, std::make_unique<IconObject>()).first;
    // Replacing keeps the handle, so icons already loaded show the new image.
    it->second->nID = nID;
    it->second->icon = QIcon(QPixmap::fromImage(image));
    return TRUE;
}

BOOL RegisterIconResource(UINT nID, int nWidth, int nHeight, const char* const* ppRows)
{
    const QImage image = ImageFromRows(nWidth, nHeight, ppRows);
    return !image.isNull() && RegisterIconImage(nID, image);
}

BOOL RegisterIconImageResource(UINT nID, const RESIMAGEDEF& image)
{
    return RegisterIconImage(nID, ResourceImageOf(image));
}

UINT GetIconResourceId(HICON hIcon)
{
    IconObject* p = ObjectOf(hIcon);
    return p != nullptr ? p->nID : 0;
}

} // namespace platform::ui

namespace {
// The size an icon is drawn at when none is asked for.
constexpr int kIconSize = 32;
} // namespace

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT /*istepIfAniCur*/,
                HBRUSH /*hbrFlickerFreeDraw*/, UINT /*diFlags*/)
{
    CDC* pDC = CDC::FromHandle(hdc);
    const QIcon icon = platform::ui::QtIconOf(hIcon);
    if (pDC == nullptr || icon.isNull())
        return FALSE;
    QSize size(cxWidth, cyWidth);
    // One non-positive dimension discards both: a request for 48 × 0 does not keep the 48.
    if (cxWidth <= 0 || cyWidth <= 0) {
        const QList<QSize> sizes = icon.availableSizes();
        // boundedTo takes the smaller value in each direction: 16 × 16 stays as it is, 48 × 24
        // becomes 32 × 24.
        size = sizes.isEmpty() ? QSize(kIconSize, kIconSize) : sizes.first().boundedTo(QSize(kIconSize, kIconSize));
    }
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    const RECT rect{xLeft, yTop, xLeft + size.width(), yTop + size.height()};
    platform::ui::DrawImageOpaquePixels(pDC, image, rect);
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    return DrawIconEx(hDC, x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}
