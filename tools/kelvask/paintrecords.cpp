/*
 * Turns a text stream of painting records, one to a line, into the binary records of the import
 * file. ConvertPaintRecords is the way in: it keeps at most one path open, fills it from the
 * element lines and hands it to WritePath at its end line, while picture lines go through the
 * caller's CPictureSink. Bytes gather in one string that the Put functions append to, and go to
 * the output stream from there. A malformed path or a refused picture costs only itself: it is
 * counted or noted, and the reading goes on.
 */
#include "tools/kelvask/paintrecords.h"

#include "Dudoviza/import/importfileformat.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

struct PathElement {
    std::int32_t nOp = kImportOpMove;
    std::int32_t pt[6] = {}; // end point, then a curve's two control points
};

// One path between its start line and its 'e'. bDamaged marks a line that could not be parsed; the
// path then stays open, so that its remaining lines are swallowed and it is counted as dropped
// once, at its end.
struct PaintPath {
    bool bStroke = false;
    std::int32_t nRule = kImportRuleWinding;
    std::int32_t nModel = kImportColourRGB;
    float colour[4] = {};
    float fHalfWidth = 0, fMiter = 10;
    std::int32_t nCap = 0, nJoin = 0;
    std::vector<PathElement> elements;
    bool bDamaged = false;
};

// Lowest byte first whatever the machine: 258 goes out as 02 01 00 00. The unsigned copy keeps the
// shifts free of sign bits, so -2 gives FE FF FF FF.
void PutInt(std::string& out, std::int32_t v)
{
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void PutFloat(std::string& out, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    PutInt(out, static_cast<std::int32_t>(u));
}

// The numbers of a line after its letter, in the C locale's form the procedure set writes.
bool ParseNumbers(const char* p, double* values, int nCount)
{
    // With nCount 0 the loop is skipped and only blanks may follow the letter, which is how a
    // closepath line is checked.
    for (int i = 0; i < nCount; ++i) {
        char* end = nullptr;
        errno = 0;
        values[i] = std::strtod(p, &end);
        if (end == p || errno == ERANGE || !std::isfinite(values[i]))
            return false;
        p = end;
    }
    while (*p == ' ')
        ++p;
    return *p == '\0';
}

// Cuts towards zero, 12.9 to 12, and holds 3e9 at 2147483647, since casting a double outside the
// range is undefined. The clamp would let a NaN through, so values must come from ParseNumbers,
// which refuses them.
std::int32_t ToInt(double v)
{
    return static_cast<std::int32_t>(std::clamp(v, -2147483647.0, 2147483647.0));
}

float ToUnit(double v)
{
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// Takes five numbers, the model and four components; all four must be there whatever the model is.
bool ParseColour(const double* v, PaintPath& path)
{
    path.nModel = ToInt(v[0]);
    if (path.nModel != kImportColourGrey && path.nModel != kImportColourRGB && path.nModel != kImportColourCMYK)
        return false;
    for (int i = 0; i < 4; ++i)
        path.colour[i] = ToUnit(v[i + 1]);
    return true;
}

bool StartFill(const char* p, PaintPath& path)
{
    double v[6];
    if (!ParseNumbers(p, v, 6))
        return false;
    // The line's first number picks the rule: below zero is winding, anything else even-odd. The
    // colour's five numbers follow it.
    path.nRule = v[0] < 0 ? kImportRuleWinding : kImportRuleEvenOdd;
    return ParseColour(v + 1, path);
}

bool StartStroke(const char* p, PaintPath& path)
{
    double v[9];
    // ParseNumbers has to come first: it fills the values that ParseColour reads from v[0] to
    // v[4]. The half width, cap, join and miter limit follow from v[5].
    if (!ParseNumbers(p, v, 9) || !ParseColour(v, path))
        return false;
    path.bStroke = true;
    path.fHalfWidth = static_cast<float>(std::clamp(v[5], 0.0, 1e6));
    path.nCap = ToInt(v[6]);
    path.nJoin = ToInt(v[7]);
    path.fMiter = static_cast<float>(std::clamp(v[8], 1.0, 1e6));
    return true;
}

bool AddElement(char op, const char* p, PaintPath& path)
{
    PathElement e;
    double v[6];
    switch (op) {
    case 'm':
    case 'l':
        if (!ParseNumbers(p, v, 2))
            return false;
        e.nOp = op == 'm' ? kImportOpMove : kImportOpLine;
        e.pt[0] = ToInt(v[0]);
        e.pt[1] = ToInt(v[1]);
        break;
    case 'c':
        if (!ParseNumbers(p, v, 6))
            return false;
        e.nOp = kImportOpCurve;
        // The file holds the end point first, then the two control points.
        e.pt[0] = ToInt(v[4]);
        e.pt[1] = ToInt(v[5]);
        // So "c 1 2 3 4 5 6" is stored as 5 6 1 2 3 4.
        for (int i = 0; i < 4; ++i)
            e.pt[2 + i] = ToInt(v[i]);
        break;
    case 'h':
        if (!ParseNumbers(p, v, 0))
            return false;
        e.nOp = kImportOpClose;
        break;
    default:
        return false;
    }
    path.elements.push_back(e);
    return true;
}

// PostScript lets a line or curve follow a closepath, starting at the closed subpath's start;
// the import file wants a move there. A close takes the start as its point; a path's last
// moves paint nothing.
std::vector<PathElement> SettleElements(const std::vector<PathElement>& in)
{
    // For example move A, line B, close, line C becomes move A, line B, close at A, move A, line
    // C. Elements before the first move have no starting point and are skipped.
    std::vector<PathElement> out;
    out.reserve(in.size());
    PathElement start;
    bool bHaveStart = false, bClosed = false;
    for (const PathElement& e : in) {
        if (e.nOp == kImportOpMove) {
            start = e;
            bHaveStart = true;
            bClosed = false;
            out.push_back(e);
            continue;
        }
        if (!bHaveStart)
            continue;
        if (bClosed) {
            out.push_back(start);
            bClosed = false;
        }
        PathElement copy = e;
        if (e.nOp == kImportOpClose) {
            copy.pt[0] = start.pt[0];
            copy.pt[1] = start.pt[1];
            bClosed = true;
        }
        out.push_back(copy);
    }
    // What remains is either empty or starts with a move and has at least one more element.
    while (!out.empty() && out.back().nOp == kImportOpMove)
        out.pop_back();
    return out;
}

void PutColour(std::string& out, const PaintPath& path)
{
    PutInt(out, path.nModel);
    for (float c : path.colour)
        PutFloat(out, c);
}

// The count is of elements, not points: a curve takes 32 bytes, any other element 16.
void PutPointList(std::string& out, const std::vector<PathElement>& elements)
{
    PutInt(out, 1);
    PutInt(out, 0);
    PutInt(out, static_cast<std::int32_t>(elements.size()));
    for (const PathElement& e : elements) {
        PutInt(out, e.nOp);
        PutInt(out, 0);
        PutInt(out, e.pt[0]);
        PutInt(out, e.pt[1]);
        if (e.nOp == kImportOpCurve)
            for (int i = 2; i < 6; ++i)
                PutInt(out, e.pt[i]);
    }
}

void WritePath(std::string& out, const PaintPath& path, PaintRecordSummary& summary)
{
    std::vector<PathElement> elements = SettleElements(path.elements);
    // Tested before anything is appended, so a dropped path leaves no partial record in out.
    if (path.bDamaged || elements.size() < 2) {
        ++summary.nDropped;
        return;
    }
    if (path.bStroke) {
        PutInt(out, kImportRecordStroke);
        PutColour(out, path);
        PutFloat(out, path.fHalfWidth);
        PutInt(out, path.nCap);
        PutInt(out, path.nJoin);
        PutFloat(out, path.fMiter);
    } else {
        PutInt(out, kImportRecordFill);
        PutInt(out, path.nRule);
        PutColour(out, path);
    }
    PutPointList(out, elements);
    PutInt(out, 0); // no clip path
    ++summary.nPaths;
}

// Each text is kept once, in the order first seen, however many records repeat it.
void AddNote(const std::string& note, PaintRecordSummary& summary)
{
    if (std::find(summary.notes.begin(), summary.notes.end(), note) == summary.notes.end())
        summary.notes.push_back(note);
}

// Overwrites bytes already in the string, so nAt plus eight must lie within its size. Copying
// bytes works at offsets not aligned for a double.
void PutDouble(std::string& out, size_t nAt, double d)
{
    std::memcpy(out.data() + nAt, &d, sizeof d);
}

void PutIntAt(std::string& out, size_t nAt, std::int32_t n)
{
    std::memcpy(out.data() + nAt, &n, sizeof n);
}

// The picture record. Its matrix is the picture's own size, so that the reader takes the
// corners as they stand (no turn, no offset); they go in the order R0 R1 R3 R2.
void WritePicture(std::string& out, const PlacedPicture& picture)
{
    // Zero-filled, so the path copied in below ends in a zero byte; ConvertPicture has checked
    // that it fits.
    std::string record(kImportPictureSize, '\0');
    PutIntAt(record, kImportPictureWidth, picture.nWidth);
    PutIntAt(record, kImportPictureHeight, picture.nHeight);
    std::memcpy(record.data() + kImportPicturePath, picture.strPath.data(), picture.strPath.size());
    const size_t at[4] = {kImportPictureR0, kImportPictureR1, kImportPictureR2, kImportPictureR3};
    for (int k = 0; k < 4; ++k) {
        PutDouble(record, at[k], picture.corner[k][0]);
        PutDouble(record, at[k] + sizeof(double), picture.corner[k][1]);
    }
    const double matrix[6] = {double(picture.nWidth), 0, 0, double(picture.nHeight), 0, 0};
    for (int i = 0; i < 6; ++i)
        PutDouble(record, kImportPictureMatrix + i * sizeof(double), matrix[i]);
    PutInt(out, kImportRecordPicture);
    out += record;
}

void ConvertPicture(const char* pszLine, std::string& out, CPictureSink* pPictures, PaintRecordSummary& summary)
{
    PlacedPicture picture;
    // This wording stands when there is no sink to give a better one.
    std::string note = "a picture was left out";
    if (!pPictures || !pPictures->MakePicture(pszLine, picture, note)) {
        AddNote(note, summary);
        return;
    }
    // The record has room for a path of this many bytes and its zero byte.
    if (picture.strPath.size() >= kImportPicturePathEnd - kImportPicturePath || picture.nWidth <= 0 || picture.nHeight <= 0) {
        AddNote("a picture was left out", summary);
        return;
    }
    WritePicture(out, picture);
    ++summary.nPictures;
}

} // namespace

void ConvertPaintRecords(std::istream& lines, std::ostream& file, PaintRecordSummary& summary, CPictureSink* pPictures)
{
    std::string out(kImportHeaderSize, '\0');
    std::memcpy(out.data(), kImportFileMagic, sizeof kImportFileMagic);
    std::string line;
    PaintPath path;
    bool bOpen = false;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        const char letter = line[0];
        const char* rest = line.c_str() + 1;
        if (letter == 'F' || letter == 'S') {
            if (bOpen)
                ++summary.nDropped; // a path without its end
            path = PaintPath();
            bOpen = true;
            // A bad start line still opens the path, so that its elements are not taken for stray
            // lines.
            path.bDamaged = !(letter == 'F' ? StartFill(rest, path) : StartStroke(rest, path));
        } else if (letter == 'P') {
            // A picture line ends an open path without painting it; a note line leaves it open.
            if (bOpen)
                ++summary.nDropped;
            bOpen = false;
            ConvertPicture(rest, out, pPictures, summary);
        } else if (letter == 'N') {
            AddNote(line.size() > 2 ? line.substr(2) : std::string(), summary);
        } else if (letter == 'e') {
            if (bOpen)
                WritePath(out, path, summary);
            bOpen = false;
            // Written out at each 'e', even one without an open path, so memory does not grow with
            // the whole file. A picture's record waits in out until the next 'e' or the end.
            file.write(out.data(), static_cast<std::streamsize>(out.size()));
            out.clear();
        } else if (bOpen && !path.bDamaged) {
            // An unknown letter damages the open path, and is ignored when none is open.
            path.bDamaged = !AddElement(letter, rest, path);
        }
    }
    if (bOpen)
        ++summary.nDropped;
    // Empty input still gives a header and an end record. A failed write shows only in the state
    // of file, which the caller has to look at.
    PutInt(out, kImportRecordEnd);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
}
