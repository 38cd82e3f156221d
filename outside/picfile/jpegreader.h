// CJpegReader: JPEG files through libjpeg. Grey pictures give one plane, colour ones three,
// CMYK ones four (with the inverted samples of files that carry an Adobe marker turned back
// into ink amounts). Qt's reader would turn CMYK into RGB, so the planes of a CMYK picture
// come from libjpeg itself. A damaged file is a FALSE result, never an exit; so is a file cut
// short, with damaged coded data, or claiming more blocks than its bytes can code (jpegreader.cpp).
#pragma once

#include "outside/picfile/planereader.h"
#include "platform/core/cstring.h"

#include <memory>

struct JpegRowState;

class CJpegReader : public CPlaneImageReader {
public:
    ~CJpegReader() override;
    BOOL OpenFile(LPCTSTR lpszPath) override;
    BOOL ReadHeader() override;
    void CloseFile() override;
    BOOL ReadChannels() override;
    // Bands of rows in the order libjpeg decodes them, with one row of samples in memory.
    BOOL BeginRows() override;
    BOOL ReadRows(int nFirst, int nCount) override;

    // Set by the header: the samples are inverted (Adobe CMYK).
    BOOL m_bInverted = FALSE;

private:
    FILE* m_pFile = nullptr;
    // The decoding the bands come from, between BeginRows and CloseFile.
    std::shared_ptr<JpegRowState> m_pRows;
};
