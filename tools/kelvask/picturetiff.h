// The samples a picture operator read, made into an uncompressed TIFF file. The procedure set
// (procset.h) writes, for picture n, the bytes each data source gave into the side file
// p<n>.<source> and, for colours taken through a table, 2^bits RGB triples into p<n>.t; the
// record line gives the rest (PictureLine). Nothing here trusts the side files: a picture
// gets the complete rows they hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The samples' colours, as the line's kind letter names them.
enum class PictureKind {
    kGrey,  // one component, grey through the decode pair
    kRGB,   // three
    kCMYK,  // four
    kTable, // one component, each sample value an RGB triple of the table
};

// A picture line: "P <n> <kind> <sources> <w> <h> <bits> <components> <decode pairs>
// <corners>", the corners of the picture's first sample, the end of its first row, the end of
// its last row and the start of the last row, in 1/4096 point of default user space.
struct PictureLine {
    int nNumber = 0;
    PictureKind kind = PictureKind::kGrey;
    int nSources = 1;    // 1, or one per component
    int nWidth = 0, nHeight = 0;
    int nBits = 8;       // 1, 2, 4, 8, 12 or 16
    int nComponents = 1;
    std::vector<double> decode; // two per component
    double corner[4][2] = {};   // points
};

// The line after its letter; false when it does not parse or does not hold together.
bool ParsePictureLine(const char* pszLine, PictureLine& line);

// The most bytes the TIFF of nRows rows of the picture takes.
uint64_t PictureTiffBytes(const PictureLine& line, int nRows);

// Writes the TIFF from the side files named <strSideBase>.<source> and <strSideBase>.t; the
// number of complete rows comes back in nRows. False, with the reason, when there are no rows
// or the file cannot be written (a half-written file is removed); false with no reason, and
// nothing written, when its file could take more than nMaxBytes (PictureTiffBytes).
bool WritePictureTiff(const PictureLine& line, const std::string& strSideBase, const std::string& strTiffPath,
                      uint64_t nMaxBytes, int& nRows, std::string& strWhy);
