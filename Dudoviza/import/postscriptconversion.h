// Converting a PostScript or EPS file into drawing objects: the converter program (kelvask)
// runs on the file with an intermediate file, and the reader turns that file into objects.
// No window is involved; the caller shows the message and adds the result.
//
// Files it makes, and removes on every way out:
//   - the unpacked PostScript section of a DOS EPS (a file with preview), in the temporary
//     folder, named cfdx<random>.eps;
//   - the write probe <input path>vrk.vrk, made and removed at once, which tells whether the
//     input's folder takes files;
//   - the intermediate file, in the input's folder when the probe succeeds (named after the
//     first three characters of the input's name), else in the temporary folder ("PNX...").
// The pictures of the file are not temporary: the converter writes them as TIFF files beside
// the input, or in the user's import folder, and the objects link them.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <functional>
#include <string>
#include <utility>

class CGItem;

// How a conversion ended.
enum class ConversionStatus {
    kConverted,     // pResult holds the objects (null when the file painted nothing)
    kNoInput,       // the input could not be read; nothing to tell the user
    kDamagedInput,  // a DOS EPS whose PostScript section does not lie inside the file
    kNoTempFile,    // no intermediate file could be made
    kNoConverter,   // the converter could not be started
    kFailed,        // the converter said no (its message in strMessage)
    kCancelled,
    kNoOutput,      // the intermediate file could not be opened
    kDamagedOutput, // the intermediate file could not be read
};

struct ConversionRequest {
    CString strInput;            // the file as the user chose it
    CString strConverter;        // the converter program's path
    CString strProgramFolder;    // where the converter starts
    CString strFallbackFont;     // for text records whose font no table knows
    // The conversion runs until the converter ends or this answers true.
    std::function<bool()> isCancelled;
    // Told the converter's progress as it comes: pages ended, bytes of the file read.
    std::function<void(int nPages, unsigned long long nBytesRead)> onProgress;
};

struct ConversionOutcome {
    ConversionStatus status = ConversionStatus::kNoInput;
    CGItem* pResult = nullptr;   // owned by the caller
    std::string strMessage;      // the converter's own words, when it gave any
    std::string strNotes;        // what the converter left out, one line each
};

// Runs the whole conversion.
ConversionOutcome ConvertPostScriptFile(const ConversionRequest& request);

// Takes the converter's output as it comes and passes each progress line
// ("kelvask: progress: <pages> <bytes>") on.
class CConverterProgress {
public:
    explicit CConverterProgress(std::function<void(int, unsigned long long)> onProgress)
        : m_onProgress(std::move(onProgress))
    {
    }
    void Take(const std::string& text);

private:
    std::function<void(int, unsigned long long)> m_onProgress;
    std::string m_strPending;
};

// The three-character prefix of intermediate files made beside the input: the first three
// characters of the input's name, the third replaced by 'S' when it is a control character,
// a space or a byte from 0x80 on (a shorter name thus also ends in 'S').
std::string IntermediatePrefix(const std::string& strFileName);

// What the first bytes of an EPS file say.
enum class EpsLayout {
    kPlain,   // PostScript from the first byte
    kDosEps,  // the DOS EPS header with a PostScript section inside the file
    kDamaged, // the DOS EPS header with a section that does not lie inside the file
    kUnreadable,
};
// The layout, and for a DOS EPS the section's offset and length.
EpsLayout ReadEpsLayout(const std::string& path, DWORD& dwOffset, DWORD& dwLength);
