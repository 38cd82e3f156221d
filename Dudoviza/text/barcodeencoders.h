// The symbologies' encoders: from the data and settings of one barcode to its human-readable
// text and its element-width string.
//
// The element-width string holds one character per bar or space, each symbol character
// starting with a bar. With a wide-to-narrow ratio above 1 the characters are '0' narrow and
// '1' wide; otherwise a digit is a width in modules and a letter a corrected width (its
// distance from 'a' or 'A'). Guard bars are not in the string: the layout counts them.
#pragma once

#include "Dudoviza/text/barcodekinds.h"
#include "Dudoviza/text/code128tokens.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace barcode {

// What the encoders read: the settings of one barcode.
struct SymbolInput {
    int nKind = BARCODE_EAN13;
    int nType = BARCODE_EAN13;
    int nDataLength = 0;        // the kind's data length (nDataLength of KindTables)
    CString strData;
    CString strAddOn;           // the ISSN's two-digit add-on
    BOOL bITFCheck = FALSE;
    BOOL bCode39Check = FALSE;
    int nCodabarStart = 0;      // 0-3: "a" to "d"
    int nCodabarStop = 0;
    int nCode128Count = 0;
    int nCode128Len[CODE128_MAXTOKENS] = {};
    double dRatio = 0;          // the kind's wide-to-narrow ratio
};

// The encoded form. An encoder starts from the symbol as it stands and replaces what it
// encodes: an ISSN without its add-on keeps its text, and widths a kind does not compute
// keep the kind's table values.
struct Symbol {
    CString strData;            // the data as encoded: Code 39 and Code 93 take capitals
    CString strText;
    CString strModules;
    CString strISSN;            // "1234-5679" of an ISSN
    CString strCheck;           // the check characters to show; empty when none were computed
    double dSize[BARCODE_SIZE_COLUMNS] = {};
    int nModules[BARCODE_MODULE_COLUMNS] = {};
};

// The data's length and characters fit the kind (the data edit's limits and filter, which a
// settings file can pass by), and Code 128 data divides into valid tokens.
BOOL IsDataComplete(const SymbolInput& in);
// The ISSN add-on: two digits.
BOOL IsAddOnComplete(const CString& strAddOn);

// The encoder of in.nKind; ITF-14 is encoded as ITF.
void EncodeSymbol(const SymbolInput& in, Symbol& sym);

void EncodeUPCA(const SymbolInput& in, Symbol& sym);
void EncodeUPCE(const SymbolInput& in, Symbol& sym);
void EncodeEAN13(const SymbolInput& in, Symbol& sym);
void EncodeEAN8(const SymbolInput& in, Symbol& sym);
void EncodeITF(const SymbolInput& in, Symbol& sym);
void EncodeCode39(const SymbolInput& in, Symbol& sym);
void EncodeCodabar(const SymbolInput& in, Symbol& sym);
void EncodeCode128(const SymbolInput& in, Symbol& sym);
void EncodeCode93(const SymbolInput& in, Symbol& sym);

// The ISBN text rebuilt from EAN-13 data: the digits of strISBN replaced by data digits 4 to
// 12, its hyphens kept in place.
CString MakeISBNText(const CString& strData, const CString& strISBN);

} // namespace barcode
