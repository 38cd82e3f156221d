// Device-independent bitmaps: the header used to read rendered rows back from a bitmap, the
// size of a packed DIB's colour table, bitmap files in and out, and the raster TIFF header.
#pragma once

#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"

#include <cstdint>

// A 24-bit picture of nWidth x nHeight, bottom row first, rows padded to four bytes.
BITMAPINFOHEADER* FillBitmapInfoHeader(BITMAPINFOHEADER* pHeader, WORD nXDpi, WORD nYDpi, int nWidth, int nHeight);

// The number of colour-table entries of the packed DIB at pHeader (an information header of
// 40 bytes or an older core header of 12), and the table's size in bytes.
WORD DIBNumColors(const void* pHeader);
WORD DIBPaletteSize(const void* pHeader);

class CFile;

// Writes the packed DIB in hDIB (40-byte header, colour table, pixels) as a bitmap file: the
// 14-byte file header, then the DIB. FALSE, with nothing written, for no block, a header other
// than 40 bytes or a block too short for the pixels its header describes. A failed write's
// CFileException is passed on after the block is unlocked.
BOOL SaveDIBFile(HGLOBAL hDIB, CFile* pFile);

// Reads a bitmap file from its start into a new movable block holding the packed DIB (the file
// header left off). NULL for a short file, a type other than "BM", or a DIB whose header,
// colour table or pixels would run past the data.
HGLOBAL ReadDIBFile(CFile* pFile);

// The size ReadBitmapHeader's buffer must have: a 40-byte header and 256 four-byte colours.
constexpr size_t kBitmapHeaderBufferSize = 40 + 256 * 4;

// Reads the information header of the bitmap file (or bare packed DIB) at lpszPath into pBuffer,
// an older 12-byte header widened to 40, followed by the colour table in four-byte entries.
// An image size or colour count left 0 in the file is filled in. FALSE for an unreadable file,
// an unknown header, a colour table of more than 256 entries or one cut short.
BOOL ReadBitmapHeader(LPCTSTR lpszPath, BYTE* pBuffer);

// The size of the little-endian TIFF header BuildTiffHeader writes; the pixels follow it.
constexpr size_t kTiffHeaderSize = 212;

// Fills pHeader (kTiffHeaderSize bytes) with a TIFF header for an uncompressed picture of
// nWidth x nHeight with nSamples samples (1, 3 or 4) of nBits bits each, in one strip per
// sample plane; bPlanar selects planar rather than interleaved samples.
void BuildTiffHeader(BYTE* pHeader, DWORD nXRes, DWORD nYRes, WORD nWidth, WORD nHeight, WORD nSamples,
                     WORD nBits, WORD bPlanar);

// The grey value of a colour: 0.3 red + 0.59 green + 0.11 blue, to the nearest whole number,
// so a neutral grey keeps its value.
int ColorToGray(COLORREF color);
