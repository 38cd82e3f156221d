// The peer of the barcode benchmark: libzint encoding data into its vector form. Kept apart
// from our headers, whose symbology names zint.h defines as macros of its own.
#pragma once

#include <string>

namespace zintpeer {

// libzint's numbers for EAN-13 and Code 128.
constexpr int EAN = 13;
constexpr int CODE128 = 20;

// Encodes the data in the symbology into vectors, with or without readable text; the number
// of rectangles made.
int EncodeVector(int nSymbology, bool bReadable, const std::string& data);

} // namespace zintpeer
