// CPSImageSource: what the PostScript writer needs of a placed picture. The writer sits below
// the drawing objects, so the linked image object hands itself over through this interface.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <memory>

class CPSImageSource {
public:
    virtual ~CPSImageSource() = default;

    // The path of the picture file.
    virtual CString GetFileName() const = 0;
    // 2 black and white, 3 grey, 4 RGB, 5 CMYK (IMAGE_MODE_*, outside/picfile/imagereader.h).
    virtual int GetColorMode() const = 0;
    virtual int GetImageWidth() const = 0;
    virtual int GetImageHeight() const = 0;
    virtual int GetChannelCount() const = 0;
    // A copy of the picture that reads the file strPath and holds its channel planes at full
    // resolution; null when they cannot be loaded (the copy has said why).
    virtual std::unique_ptr<CPSImageSource> LoadChannelsCopy(const CString& strPath) const = 0;
    // Plane nChannel of a loaded copy: width x height bytes, one byte a pixel, rows of
    // AlignRowBytes(width x 8) bytes, row 0 first; null when there is no such plane.
    virtual const BYTE* GetChannel(int nChannel) const = 0;
};
