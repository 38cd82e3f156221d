// The font of a barcode's human-readable characters: which record of the font register the
// stored name stands for. The stored name may be a Windows face name the program uses as a
// default ("OCR-B-10 BT"); it then meets the installed family that stands in for it (the face
// table of README.md), while the settings keep the name as stored.
#pragma once

#include "platform/core/types.h"

struct STYLEREC;

namespace barcode {

// The font the barcode's texts use when nothing else was chosen.
constexpr const char* DEFAULT_BARCODE_FONT = "OCR-B-10 BT";

// TRUE when a register record's display name (code page bytes) is the font pszName (UTF-8):
// the same name, compared exactly, or the installed family that stands in for it.
BOOL IsBarcodeFontName(const STYLEREC& record, const char* pszName);

// The first of nCount records whose display name is the font pszName; -1 when none is.
int FindBarcodeFontRecord(const STYLEREC* pRecords, int nCount, const char* pszName);

// Where the font pszName is found: among the enumerated fonts (library 0), else among the
// built-in Chinese typefaces (library 1), with that record's id. Both 0 when neither has it.
// pdSizeFactor, when given, receives what the barcode's text sizes are multiplied by: the
// stand-in's size factor (FaceSizeFactor) when the record found is the name's stand-in, so
// that its characters keep the size the barcode tables were drawn for; else 1.
void LookUpBarcodeFont(const char* pszName, int& nFontLib, WORD& wFontId, double* pdSizeFactor = nullptr);

} // namespace barcode
