// The settings of a barcode and their file: "barcode" in the program folder (user copy),
// which keeps every setting the user can make from one use of the dialog to the next.
//
// The file is a 16-character magic with four bytes after it, then the fields of Settings in
// their order below, all little-endian; form 2 adds the Code 128 token lengths at the end.
#pragma once

#include "Dudoviza/text/code128tokens.h"
#include "outside/general/colorstruct.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CFile;

// The first 16 bytes of the settings file; four zero bytes follow them.
constexpr char BARCODE_FILE_MAGIC[] = "VORNTALEBARCODEC";
// The form this program writes.
constexpr int BARCODE_FILE_VERSION = 2;

namespace barcode {

constexpr int FONT_NAME_SIZE = 32;
constexpr int LABEL_SIZE = 12;

struct Settings {
    int nVersion = BARCODE_FILE_VERSION;  // the form written; reading leaves it
    int nType = 0;
    BOOL bBackground = FALSE;
    BOOL bNegative = FALSE;
    BOOL bReadable = FALSE;
    double dWidthReduce = 0;     // micrometres
    double dScale = 0;
    double dMarginLeft = 0;
    double dMarginRight = 0;
    double dMarginTop = 0;
    double dMarginBottom = 0;
    double dITFRatio = 0;        // the wide-to-narrow ratios of ITF, Code 39 and Codabar
    double dCode39Ratio = 0;
    double dCodabarRatio = 0;
    BOOL bITFCheck = FALSE;
    BOOL bCode39Check = FALSE;
    BOOL bAddMark = FALSE;
    BOOL bTitle = FALSE;
    int nCodabarStart = 0;       // 0-3: "a" to "d"
    int nCodabarStop = 0;
    char szFontName[FONT_NAME_SIZE] = {};
    char szLabel[LABEL_SIZE] = {};
    CString strData;
    COLORSTRUCT foreground;
    COLORSTRUCT background;
    BOOL bSuperscript = FALSE;
    BOOL bISBNLine = FALSE;
    BOOL bISSNLine = FALSE;
    int nResolution = 0;         // dots per inch
    int nReduceLines = 0;        // 0 or 1
    CString strAddOn;
    CString strISBN;
    int nCode128Count = 0;
    int nCode128Len[CODE128_MAXTOKENS] = {};
};

// The settings of a first use; the form written is kept.
void SetDefaultSettings(Settings& settings);

// Reads every field after the magic from the file's position; a value outside what the
// dialog can show is clamped to its range. FALSE when the file ends early, or a text's length
// is negative; the settings are then left as they were. A file of form 1 leaves the Code 128
// token lengths as they were.
BOOL ReadSettings(CFile& file, Settings& settings);
// Writes the whole file form, magic included, from the file's position.
void WriteSettings(CFile& file, const Settings& settings);

// Reads the settings file. A missing file, one that is not a settings file (empty, or with
// another magic) or a damaged one gives the defaults, written into a new file (beside the old
// one and renamed over it); only a damaged
// file is reported first. FALSE (after
// a message) when the file can neither be read nor made; the settings are then the defaults.
BOOL LoadSettings(Settings& settings);
// Replaces the existing settings file by one holding the settings (written beside it and
// renamed over it, so that a failed write keeps the old file); without one nothing is
// written. FALSE, after a message, when the file could not be replaced.
BOOL SaveSettings(const Settings& settings);

} // namespace barcode
