#include "Dudoviza/document/blockfile.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "platform/core/archive.h"

#include <algorithm>
#include <iterator>
#include <strings.h>

const char kBlockFileHeader[] = "Dudoviza Print Block File";

void StoreBlockFile(CArchive& ar, CAllLayer& all, const CFRect& bounds)
{
    char header[kBlockHeaderSize] = {};
    static_assert(sizeof kBlockFileHeader <= kBlockHeaderSize);
    std::copy(std::begin(kBlockFileHeader), std::end(kBlockFileHeader), header);
    ar.Write(header, kBlockHeaderSize);
    ar << bounds.left << bounds.top << bounds.right << bounds.bottom;
    all.SerializeSelection(ar, FALSE);
}

BOOL LoadBlockHeader(CArchive& ar, CFRect& rBounds)
{
    char header[kBlockHeaderSize + 1] = {};
    ar.EnsureRead(header, kBlockHeaderSize);
    // The field is read as a text: it ends at its first zero byte, or at the field's end.
    if (strcasecmp(header, kBlockFileHeader) != 0)
        return FALSE;
    double left = 0, top = 0, right = 0, bottom = 0;
    ar >> left >> top >> right >> bottom;
    // Stored as written: the bounds of a selection are already in order.
    rBounds.left = left;
    rBounds.top = top;
    rBounds.right = right;
    rBounds.bottom = bottom;
    return TRUE;
}

BOOL LoadBlockFile(CArchive& ar, CAllLayer& all, CFRect& rBounds)
{
    if (!LoadBlockHeader(ar, rBounds))
        return FALSE;
    all.SerializeSelection(ar, TRUE);
    return TRUE;
}
