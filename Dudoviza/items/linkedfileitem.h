// CLinkedFileItem: what the lists of linked files ask of an object whose content lives in a
// file of its own (the linked picture, type 17, and the placed EPS file, type 18).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The colour mode a placed EPS file reports: it has none.
constexpr int kLinkedFileModeEPS = 0;

class CLinkedFileItem {
public:
    virtual ~CLinkedFileItem() = default;
    // The full path of the file.
    virtual CString GetLinkedPath() const = 0;
    // A picture's colour mode (2 black and white, 3 grey, 4 RGB, 5 CMYK), kLinkedFileModeEPS
    // for an EPS file.
    virtual int GetLinkedColorMode() const = 0;
    // The pixels shown on the screen (a picture's reduced copy, an EPS file's preview): 24-bit
    // rows, blue green red, bottom row first, each padded to four bytes; null when there are
    // none (the file was not found).
    virtual const BYTE* GetDisplayPixels(int* pnWidth, int* pnHeight) const = 0;
};
