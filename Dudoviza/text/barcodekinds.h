// The barcode kinds and types, the layout row of a kind, and the fixed per-kind tables that
// every barcode record starts from.
#pragma once

// One row of the layout table: how the symbol characters, the guards and the text of a
// symbology are laid out. Ten 32-bit integers and a double, in this order.
struct BARCODELAYOUT {
    int nWide;          // wide elements per symbol character
    int nNarrow;        // narrow elements per character; modules per character for fixed widths
    int nElements;      // element-width characters per symbol character
    int nStartGuard;    // elements of the start guard
    int nCentreGuard;   // elements of the centre guard
    int nEndGuard;      // elements of the end guard
    int nLeftOutside;   // 1: the first text character stands left of the symbol
    int nBeforeCentre;  // symbol characters before the centre guard
    int nRightOutside;  // index in m_strText of the character right of the symbol; 0 none
    int nGap;           // modules between two symbol characters
    double dRatio;      // wide-to-narrow ratio; 0 where widths are given as digits
};

// Encoding kinds (m_nKind): every per-kind table is indexed by one of these.
constexpr int BARCODE_UPCA = 0;
constexpr int BARCODE_UPCE = 1;
constexpr int BARCODE_EAN13 = 2;
constexpr int BARCODE_EAN8 = 3;
constexpr int BARCODE_ITF = 4;
constexpr int BARCODE_ITF14 = 5;
constexpr int BARCODE_CODE39 = 6;
constexpr int BARCODE_CODABAR = 7;
constexpr int BARCODE_CODE128 = 8;
constexpr int BARCODE_CODE93 = 9;
constexpr int BARCODE_KINDS = 10;

// Symbology types (m_nBarcodeType) beyond the ten kinds: the book numbers, encoded as EAN-13.
constexpr int BARCODE_TYPE_ISBN = 10;
constexpr int BARCODE_TYPE_ISSN = 11;
constexpr int BARCODE_TYPES = 12;

// The columns of a size row, in millimetres at magnification 1.
constexpr int BARCODE_SIZE_MODULE = 0;        // module width
constexpr int BARCODE_SIZE_LEFTQUIET = 1;     // left quiet zone
constexpr int BARCODE_SIZE_RIGHTQUIET = 2;    // right quiet zone
constexpr int BARCODE_SIZE_SYMBOL = 3;        // symbol width
constexpr int BARCODE_SIZE_TOTAL = 4;         // total width, quiet zones included
constexpr int BARCODE_SIZE_HEIGHT = 5;        // total height
constexpr int BARCODE_SIZE_GUARDHEIGHT = 6;   // guard bars
constexpr int BARCODE_SIZE_BARHEIGHT = 7;     // the other bars
constexpr int BARCODE_SIZE_TEXTREGION = 8;    // the bar tops above the bottom
constexpr int BARCODE_SIZE_TEXTDROP = 9;      // bar tops to the top of the main text
constexpr int BARCODE_SIZE_OUTSIDEDROP = 10;  // bar tops to the top of the outside characters
constexpr int BARCODE_SIZE_GAP = 12;          // gap between two symbol characters
constexpr int BARCODE_SIZE_COLUMNS = 13;

// The columns of a module row: the same quantities in whole modules for the preview (module
// column c is size column c + 1).
constexpr int BARCODE_MODULES_SYMBOL = 2;     // symbol width
constexpr int BARCODE_MODULES_TOTAL = 3;      // total width
constexpr int BARCODE_MODULE_COLUMNS = 11;

namespace barcode {

// The tables as a new record holds them; only the ratios of the narrow/wide kinds (ITF,
// Code 39, Codabar) are settings.
struct KindTables {
    int nDataLength[BARCODE_KINDS];   // exact for UPC/EAN and ITF-14, the longest for the others
    double dSize[BARCODE_KINDS][BARCODE_SIZE_COLUMNS];
    int nModules[BARCODE_KINDS][BARCODE_MODULE_COLUMNS];
    BARCODELAYOUT layout[BARCODE_KINDS];
};

const KindTables& DefaultKindTables();

// The kind that encodes a type (0 to BARCODE_TYPES - 1): the book numbers are EAN-13.
int KindOfType(int nType);

} // namespace barcode
