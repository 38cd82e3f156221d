// The picture readers of the library Picfile and their factory. A reader is made for one
// file by CreateImageReader, opens it, reads its header (size, resolution, colour mode),
// then either its pixels as a 24-bit bitmap (for the screen) or its channel planes at full
// resolution into buffers the caller supplies (for output), and is deleted by the caller.
//
//     std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(path), path));
//     if (pReader && pReader->OpenFile(path) && pReader->ReadHeader()) ...
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Colour modes of a picture, as general names them (its texts 2001 + mode).
constexpr int IMAGE_MODE_BW = 2;
constexpr int IMAGE_MODE_GRAY = 3;
constexpr int IMAGE_MODE_RGB = 4;
constexpr int IMAGE_MODE_CMYK = 5;
constexpr int IMAGE_MODE_LAB = 6;
constexpr int IMAGE_MODE_MULTICHANNEL = 7;

// Units of the resolution a reader reports.
constexpr int IMAGE_RESUNIT_INCH = 1;
constexpr int IMAGE_RESUNIT_CM = 3;

// The most channel planes a picture gives (CMYK).
constexpr int kMaxImageChannels = 4;
// A size argument of ReadPixels that asks for the picture's full size.
constexpr int kImageFullSize = -1;
// The largest picture read: its pixels in all (32,768 x 32,768), and the bytes of one row of
// its samples as the file decodes them. A larger picture is refused at its header with a
// message that gives its size and these limits: its planes, its rows and the time its
// decoding takes are what the program can hold and wait for.
constexpr long long kMaxImagePixels = 1LL << 30;
constexpr long long kMaxImageRowBytes = 1LL << 24;

class CImageReader {
public:
    virtual ~CImageReader() = default;
    CImageReader(const CImageReader&) = delete;
    CImageReader& operator=(const CImageReader&) = delete;

    // Opens the file for reading. FALSE when it cannot be opened.
    virtual BOOL OpenFile(LPCTSTR lpszPath) = 0;
    // Reads the header and fills the facts below. FALSE for a file of another format or a
    // damaged header.
    virtual BOOL ReadHeader() = 0;
    virtual void CloseFile() = 0;

    // The pixels as 24-bit rows, blue green red, bottom row first, each row padded to four
    // bytes, in a block of general's StaticAlloc (free it with MemFree). *pnWidth and
    // *pnHeight ask for the size: kImageFullSize for the full picture, a positive count for
    // a picture reduced to fit that many pixels each way (never enlarged); they receive the
    // size delivered. Null when the pixels cannot be read.
    virtual BYTE* ReadPixels(int* pnWidth, int* pnHeight) = 0;

    // Reads the m_nChannels channel planes at full resolution into the planes given with
    // SetChannelTarget: one byte a pixel, m_nRowBytes a row, the top row first. Grey and
    // black-and-white planes hold 0 for black; colour planes red, green, blue or cyan,
    // magenta, yellow, black. FALSE when a plane is missing or the data cannot be read.
    virtual BOOL ReadChannels() = 0;
    void SetRowBytes(int nRowBytes) { m_nRowBytes = nRowBytes; }

    // The same planes a band of rows at a time, for output in bounded memory: BeginRows once
    // the header is read, then ReadRows for rows nFirst .. nFirst + nCount - 1 into the planes
    // given with SetChannelTarget (row nFirst at the start of each plane), bands top first
    // and in order. BeginRows is FALSE for a reader that reads only whole pictures.
    virtual BOOL BeginRows() { return FALSE; }
    virtual BOOL ReadRows(int /*nFirst*/, int /*nCount*/) { return FALSE; }
    // Rows the file decodes together (a strip or a row of tiles): bands of a multiple of it
    // decode each of them once.
    virtual int GetRowBlock() const { return 1; }
    void SetChannelTarget(int nChannel, BYTE* pPlane);

    // The facts of the header.
    int m_nWidth = 0;
    int m_nHeight = 0;
    float m_fXResolution = 72.0f;
    float m_fYResolution = 72.0f;
    int m_nResolutionUnit = IMAGE_RESUNIT_INCH;
    int m_nColorMode = 0;
    // Colour channels: 1 for grey and black and white, 3 for RGB, 4 for CMYK.
    int m_nChannels = 0;

    // The caller's planes for ReadChannels.
    int m_nRowBytes = 0;
    BYTE* m_pChannels[kMaxImageChannels] = {};
    // Set by the caller once the planes are its own.
    BOOL m_bUserPlanes = FALSE;

    // Why the reader refused the picture (its header or its pixels), in words for the user;
    // empty when it has no more to say than that the file cannot be read.
    const CString& GetRefusal() const { return m_strRefusal; }

protected:
    CImageReader() = default;
    // The planes given cover the picture.
    BOOL PlanesReady() const;
public:
    // Notes why the picture is refused; FALSE, for the caller to return.
    BOOL Refuse(const CString& strWhy);

protected:
    // Refuses a picture of nWidth x nHeight whose rows decode into nRowBytes bytes when it
    // passes the limits above; TRUE when it is within them.
    BOOL WithinImageLimits(long long nWidth, long long nHeight, long long nRowBytes);

private:
    CString m_strRefusal;
};

// The refusal of a picture beyond the limits (kMaxImagePixels, kMaxImageRowBytes).
CString ImageTooLargeText(long long nWidth, long long nHeight);
// The refusal of a picture some of whose pixels are missing or damaged in its file.
extern const char kImagePixelsMissingText[];
// The refusal of a picture whose reading the user cancelled.
extern const char kImageReadCancelledText[];

// The reader for a picture of format nFormat (outside/general/imagefile.h; 2 for the preview
// of a DOS EPS binary, epspreview.h) at lpszPath; null when no reader reads that format (AWD
// fax files have no open decoder). The caller deletes it.
CImageReader* CreateImageReader(int nFormat, LPCTSTR lpszPath);
