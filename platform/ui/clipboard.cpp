/*
 * Puts the handle-based clipboard calls on top of QClipboard. SetClipboardData copies a block into
 * the placed map and publishes the whole map as MIME data; GetClipboardData turns MIME data back
 * into a new memory block. Setting, getting and emptying work only between OpenClipboard and
 * CloseClipboard, while asking for a format or registering one does not need that. The open flag,
 * blocks and registered names are shared by the whole process.
 */
#include "platform/ui/clipboard.h"

#include "platform/core/cstring.h"
#include "platform/core/globalmem.h"
#include "platform/ui/message.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

const char kTextMime[] = "text/plain";
const char kRegisteredMimePrefix[] = "application/x-vellumet-";

struct ClipboardState {
    bool bOpen = false;
    HWND hWndOpener = nullptr;
    // What this process put on the clipboard since it was last emptied, by format.
    std::map<UINT, QByteArray> placed;
    // Blocks handed to SetClipboardData (owned until the clipboard is emptied) and blocks
    // GetClipboardData made (valid until the clipboard is closed).
    std::vector<HGLOBAL> owned;
    // Kept apart from owned because the lifetimes differ: CloseClipboard frees these,
    // EmptyClipboard the others.
    std::vector<HGLOBAL> handedOut;
    // Registered names in registration order: format CF_REGISTERED_FIRST + index.
    std::vector<CString> names;
};

ClipboardState& Clip()
{
    static ClipboardState s_state;
    return s_state;
}

void FreeBlocks(std::vector<HGLOBAL>& blocks)
{
    for (HGLOBAL hMem : blocks)
        GlobalFree(hMem);
    blocks.clear();
}

// The MIME type a format travels as; empty for a format that has none.
QString MimeOf(UINT uFormat)
{
    if (uFormat == CF_TEXT || uFormat == CF_UNICODETEXT)
        return QString::fromLatin1(kTextMime);
    const ClipboardState& s = Clip();
    // The lower bound is tested first, as the unsigned subtraction would wrap below it. With two
    // names registered, index 2 is already refused.
    if (uFormat < CF_REGISTERED_FIRST || uFormat - CF_REGISTERED_FIRST >= s.names.size())
        return QString();
    // Names may hold spaces or Chinese: percent-encoded they make a valid MIME subtype.
    const QByteArray name = QByteArray(s.names[uFormat - CF_REGISTERED_FIRST].c_str()).toPercentEncoding("", "%");
    // Lower case makes names that differ only in case share one type, as RegisterClipboardFormat
    // treats them as equal: "My Data" ends in "my%20data".
    return QString::fromLatin1(kRegisteredMimePrefix) + QString::fromLatin1(name.toLower());
}

QClipboard* SystemClipboard()
{
    platform::ui::EnsureApplication();
    return QGuiApplication::clipboard();
}

// Rebuilds everything from placed, because setMimeData replaces the clipboard's former content;
// sending only the newest format would lose the earlier ones. The clipboard takes ownership of
// pData. Both text formats share the one text entry, so if both are placed the higher-numbered one
// wins.
void Publish()
{
    auto* pData = new QMimeData;
    for (const auto& [uFormat, bytes] : Clip().placed) {
        if (uFormat == CF_TEXT || uFormat == CF_UNICODETEXT) {
            // The block holds text up to its terminator.
            pData->setText(QString::fromUtf8(bytes.constData(), qstrnlen(bytes.constData(), bytes.size())));
        } else {
            pData->setData(MimeOf(uFormat), bytes);
        }
    }
    SystemClipboard()->setMimeData(pData);
}

HGLOBAL BlockOf(const QByteArray& bytes, bool bTerminate)
{
    // The terminator comes from the zeroed allocation: "ab" takes 3 bytes, the last left at 0.
    // Empty data without a terminator still gets a block of 1 byte.
    const size_t nSize = static_cast<size_t>(bytes.size()) + (bTerminate ? 1 : 0);
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize > 0 ? nSize : 1);
    if (hMem == nullptr)
        return nullptr;
    if (void* p = GlobalLock(hMem); p != nullptr) {
        std::memcpy(p, bytes.constData(), static_cast<size_t>(bytes.size()));
        GlobalUnlock(hMem);
    }
    return hMem;
}

} // namespace

BOOL OpenClipboard(HWND hWndNewOwner)
{
    ClipboardState& s = Clip();
    if (s.bOpen)
        return FALSE;
    s.bOpen = true;
    s.hWndOpener = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = Clip();
    if (!s.bOpen)
        return FALSE;
    s.bOpen = false;
    s.hWndOpener = nullptr;
    // Ends the life of every block GetClipboardData returned, so callers must copy what they need
    // before closing.
    FreeBlocks(s.handedOut);
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = Clip();
    if (!s.bOpen)
        return FALSE;
    // Without this the next Publish would bring the old formats back.
    s.placed.clear();
    FreeBlocks(s.owned);
    SystemClipboard()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    ClipboardState& s = Clip();
    // A format without a MIME type is refused here. On a null return the block has not been taken
    // over and stays the caller's.
    if (!s.bOpen || hMem == nullptr || MimeOf(uFormat).isEmpty())
        return nullptr;
    const void* p = GlobalLock(hMem);
    if (p == nullptr)
        return nullptr;
    // Copies the whole block by its allocated size, which may exceed what was asked for; readers
    // of a registered format can therefore see extra bytes at the end.
    s.placed[uFormat] = QByteArray(static_cast<const char*>(p), static_cast<qsizetype>(GlobalSize(hMem)));
    GlobalUnlock(hMem);
    // From here the block belongs to the clipboard and the caller must not free it; EmptyClipboard
    // does.
    s.owned.push_back(hMem);
    Publish();
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    ClipboardState& s = Clip();
    const QString strMime = MimeOf(uFormat);
    if (!s.bOpen || strMime.isEmpty())
        return nullptr;
    const QMimeData* pData = SystemClipboard()->mimeData();
    if (pData == nullptr || !pData->hasFormat(strMime))
        return nullptr;
    const bool bText = uFormat == CF_TEXT || uFormat == CF_UNICODETEXT;
    // Text is passed on as UTF-8 with a terminator for either text format; registered data goes
    // out byte for byte. Each call makes a new block, so changing it does not alter the clipboard.
    HGLOBAL hMem = BlockOf(bText ? pData->text().toUtf8() : pData->data(strMime), bText);
    if (hMem != nullptr)
        s.handedOut.push_back(hMem);
    return hMem;
}

BOOL IsClipboardFormatAvailable(UINT uFormat)
{
    const QString strMime = MimeOf(uFormat);
    if (strMime.isEmpty())
        return FALSE;
    // Asks the system clipboard, not placed, so data from other programs counts as well.
    const QMimeData* pData = SystemClipboard()->mimeData();
    return pData != nullptr && pData->hasFormat(strMime);
}

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    if (lpszFormat == nullptr || *lpszFormat == '\0')
        return 0;
    ClipboardState& s = Clip();
    // A known name gets its earlier number back. Names are never removed, so a number stays valid
    // for the whole run; it depends on registration order, which is why data travels under the
    // name instead.
    for (size_t i = 0; i < s.names.size(); ++i) {
        if (s.names[i].CompareNoCase(lpszFormat) == 0)
            return CF_REGISTERED_FIRST + static_cast<UINT>(i);
    }
    s.names.emplace_back(lpszFormat);
    return CF_REGISTERED_FIRST + static_cast<UINT>(s.names.size() - 1);
}

int GetClipboardFormatName(UINT format, LPTSTR lpszFormatName, int cchMaxCount)
{
    const ClipboardState& s = Clip();
    if (format < CF_REGISTERED_FIRST || format - CF_REGISTERED_FIRST >= s.names.size() || lpszFormatName == nullptr ||
        cchMaxCount <= 0)
        return 0;
    const CString& strName = s.names[format - CF_REGISTERED_FIRST];
    // Leaves room for the terminator: a name of 6 characters with cchMaxCount 4 copies 3 and
    // returns 3, not counting the terminator.
    const int n = std::min(strName.GetLength(), cchMaxCount - 1);
    std::memcpy(lpszFormatName, strName.c_str(), static_cast<size_t>(n));
    lpszFormatName[n] = '\0';
    return n;
}
