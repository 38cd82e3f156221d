// Block files (".blk"): a fixed 32-byte header, the bounds of the stored selection, then the
// selection archive of the drawing (CAllLayer::SerializeSelection).
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"

class CAllLayer;
class CArchive;

// The header text, stored zero-padded in a field of kBlockHeaderSize bytes.
extern const char kBlockFileHeader[];
constexpr size_t kBlockHeaderSize = 32;

// Writes the header, the bounds (left, top, right, bottom) and the drawing's selection.
void StoreBlockFile(CArchive& ar, CAllLayer& all, const CFRect& bounds);
// FALSE, with nothing read past the header, when the header is not the block-file text
// (compared ignoring case); otherwise reads the bounds into rBounds and the objects into a
// new current layer of the drawing, where they are the selection. Archive failures are the
// archive's exceptions.
BOOL LoadBlockFile(CArchive& ar, CAllLayer& all, CFRect& rBounds);
// The header and the bounds only, as LoadBlockFile reads them; the objects are left unread.
BOOL LoadBlockHeader(CArchive& ar, CFRect& rBounds);
