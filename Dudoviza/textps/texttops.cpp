#include "Dudoviza/textps/texttops.h"

#include "outside/quillanrecords/lineenv.h"
#include "Dudoviza/textps/glyphoutlinereader.h"
#include "platform/core/file.h"
#include "textengine/include/commands.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/textcell.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The conversion of GBK codes to Unicode for glyph names, set up by SetGBKtoQXInit.
iconv_t s_hGbkToUnicode = reinterpret_cast<iconv_t>(-1);
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

constexpr int kWorkBlockBytes = 256;
constexpr int kGlyphsPerFont = 256;
constexpr WORD kChineseCodeBit = 0x8000;
constexpr WORD kSpace = 0x0020;
constexpr WORD kFullWidthSpace = 0xA1A1;
constexpr WORD kSlantAngleBits = 0x1F;
constexpr WORD kSlantNegativeBit = 0x20;
constexpr int kRatioUnit = 256;
constexpr int kLineRecordCells = 4;
constexpr double kColourUnit = 255.0;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// The weight word: bits 0-1 the level less one, bit 2 thinner instead of thicker.
constexpr WORD kWeightLevelBits = 0x0003;
constexpr WORD kWeightThinBit = 0x0004;
constexpr char32_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// A number in the C locale, at most two decimals, no trailing zeros.
std::string Num(double v)
{
    char buf[64];
    if (v > -0.005 && v < 0.005)
        return "0";
    auto r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed, 2);
    std::string s(buf, r.ptr);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

char32_t DecodeGbk(iconv_t h, WORD wCode)
{
    char in[2] = {char(wCode >> 8), char(wCode & 0xFF)};
    char32_t out[2] = {};
    char* pIn = in;
    char* pOut = reinterpret_cast<char*>(out);
    size_t inLeft = sizeof(in), outLeft = sizeof(out);
    iconv(h, nullptr, nullptr, nullptr, nullptr);
    if (iconv(h, &pIn, &inLeft, &pOut, &outLeft) == size_t(-1) || inLeft != 0)
        return 0;
    return out[0];
}

// The Unicode character of a cell's code: the Latin code page for a byte, GBK for two.
char32_t UnicodeOfCode(WORD wCode)
{
    if (wCode <= 0xFF)
        return (wCode >= 0x80 && wCode < 0xA0) ? kCp1252High[wCode - 0x80] : char32_t(wCode);
    if (s_hGbkToUnicode != kNoConversion)
        return DecodeGbk(s_hGbkToUnicode, wCode);
    // Without the set-up, a conversion for this one code.
    const iconv_t h = iconv_open("UTF-32LE", "GBK");
    if (h == kNoConversion)
        return 0;
    const char32_t c = DecodeGbk(h, wCode);
    iconv_close(h);
    return c;
}

std::string GlyphName(WORD wCode)
{
    char buf[32];
    const char32_t c = UnicodeOfCode(wCode);
    if (c == 0)
        std::snprintf(buf, sizeof(buf), "g%04X", unsigned(wCode));
    else if (c > 0xFFFF)
        std::snprintf(buf, sizeof(buf), "u%06X", unsigned(c));
    else
        std::snprintf(buf, sizeof(buf), "uni%04X", unsigned(c));
    return buf;
}

// A glyph's outline as the operators of its character procedure, with its ink box.
class GlyphProcWriter : public CNativeOutlineSink {
public:
    void BeginFigure(double x, double y) override
    {
        Point(x, y);
        m_text += Num(x) + " " + Num(y) + " m ";
    }
    void LineTo(double x, double y) override
    {
        Point(x, y);
        m_text += Num(x) + " " + Num(y) + " l ";
    }
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override
    {
        Point(x1, y1);
        Point(x2, y2);
        Point(x3, y3);
        m_text += Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " " + Num(x3) + " " + Num(y3) + " c ";
    }
    void EndFigure() override { m_text += "h "; }

    std::string m_text;
    double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
    bool m_bAny = false;

private:
    void Point(double x, double y)
    {
        if (!m_bAny) {
            m_x0 = m_x1 = x;
            m_y0 = m_y1 = y;
            m_bAny = true;
            return;
        }
        m_x0 = std::min(m_x0, x);
        m_y0 = std::min(m_y0, y);
        m_x1 = std::max(m_x1, x);
        m_y1 = std::max(m_y1, y);
    }
};

// A face the text uses at one weight and the glyphs it shows in it, in the order first shown;
// every 256 glyphs make one font.
struct FaceUse {
    CString strFace;
    WORD wCharSet = 0;
    WORD wWeight = 0;
    UINT nEm = 0;
    std::map<WORD, int> slots;
    std::vector<NATIVEOUTLINE> outlines;
    std::vector<WORD> codes;
    std::vector<int> fontNumbers;
};

// One character to show: its face and slot, where it stands and how it is set.
struct PlacedChar {
    int nFace = 0;
    int nSlot = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int nSlant = 0;
    COLOR_ITEM color;
};

struct FaceKey {
    WORD wLibrary, wId;
    bool bChinese;
    WORD wWeight;
    auto operator<=>(const FaceKey&) const = default;
};

// Walks the cells as the display does: the environment command by command, the line's
// baseline from its record, the top of the characters from the position command, the
// baseline below that by the library's ratio of the character height.
class TextCollector {
public:
    TextCollector(TOPS* pTops, const LINEENV& env, const RECT& rc) : m_pTops(pTops), m_env(env), m_rc(rc)
    {
        m_color = env.m_TextColor;
    }

    void Walk(const TEXT* pCells, int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            const TEXT cell = pCells[i];
            if (cell.code == TC_TEXTEND)
                return;
            if (!IsCmt(cell.code)) {
                AddChar(cell);
                continue;
            }
            switch (cell.code) {
            case TC_LINERECORD:
                if (i + kLineRecordCells > nCount)
                    return;
                m_nLineBaseline = SHORT(cell.value);
                i += kLineRecordCells - 1;
                break;
            case TC_YPOS: m_nTop = m_nLineBaseline + SHORT(cell.value); break;
            case TC_BRACKET:
                if (cell.value & BRACKET_SAVEFONT)
                    m_saved = static_cast<const FONT&>(m_env);
                break;
            case TC_BRACKET_END:
                if (cell.value & BRACKET_SAVEFONT)
                    static_cast<FONT&>(m_env) = m_saved;
                break;
            case TC_TEXTCOLOR_CM: m_color.SetCM(cell.value); break;
            case TC_TEXTCOLOR_YK: m_color.SetYK(cell.value); break;
            default: CheckLineEnv(pCells, &i, &m_env, nCount); break;
            }
        }
    }

    std::vector<FaceUse> m_faces;
    std::vector<PlacedChar> m_chars;

private:
    void AddChar(const TEXT& cell)
    {
        const WORD code = cell.value;
        if (code == kSpace || code == kFullWidthSpace || code == 0)
            return;
        const SIMPLEFONT& sf = m_env.m_SimpleFont;
        const WORD lib = WORD(sf.GetFontLib());
        const bool bChinese = (code & kChineseCodeBit) != 0 && lib != FONTLIB_LATINLIB_UTIL;
        const int nFace = FaceOf(FaceKey{lib, sf.GetLibFont(lib), bChinese, m_env.GetWeight()});
        FaceUse& face = m_faces[size_t(nFace)];
        auto slot = face.slots.find(code);
        if (slot == face.slots.end()) {
            NATIVEOUTLINE outline;
            const bool bOutline = m_reader.ReadOutline(face.wCharSet, code, face.strFace, outline) != FALSE;
            int n = -1;
            if (bOutline) {
                n = int(face.codes.size());
                face.nEm = outline.nEm;
                face.codes.push_back(code);
                face.outlines.push_back(std::move(outline));
            }
            slot = face.slots.emplace(code, n).first;
        }
        if (slot->second < 0)
            return;
        PlacedChar c;
        c.nFace = nFace;
        c.nSlot = slot->second;
        c.x = SHORT(cell.code) + m_rc.left;
        c.h = CFONTSIZE_CalcInSize(sf.GetYSize());
        c.w = CFONTSIZE_CalcInSize(sf.GetXSize());
        const int nBaselineOffset = int(double(sf.GetLibRatio()) * c.h / kRatioUnit);
        c.y = m_nTop + nBaselineOffset + m_rc.top;
        const WORD slant = m_env.GetSlant();
        c.nSlant = (slant & kSlantNegativeBit) ? -int(slant & kSlantAngleBits) : int(slant & kSlantAngleBits);
        // The display slants a character about the bottom of its cell, below the baseline: the
        // baseline moves against the lean of the tops by the slant over that distance.
        if (c.nSlant != 0)
            c.x -= int(std::lround((c.h - nBaselineOffset) * std::tan(c.nSlant * kRadiansPerDegree)));
        c.color = m_color;
        m_chars.push_back(c);
    }

    static int CFONTSIZE_CalcInSize(int nSize) { return nSize * 742 / 288; }

    int FaceOf(const FaceKey& key)
    {
        auto it = m_faceIndex.find(key);
        if (it != m_faceIndex.end())
            return it->second;
        CString chinese = "SS", latin = "Arial";
        WORD charSet = 0;
        if (CTextFaceNames* pNames = m_pTops->GetFaceNames())
            pNames->GetFaceNames(key.wLibrary, key.wId, chinese, latin, charSet);
        const CString& name = key.bChinese ? chinese : latin;
        // Two keys may name one face: it is defined once a weight.
        for (size_t f = 0; f < m_faces.size(); ++f)
            if (m_faces[f].strFace == name && m_faces[f].wCharSet == charSet && m_faces[f].wWeight == key.wWeight)
                return m_faceIndex[key] = int(f);
        FaceUse use;
        use.strFace = name;
        use.wCharSet = charSet;
        use.wWeight = key.wWeight;
        m_faces.push_back(std::move(use));
        return m_faceIndex[key] = int(m_faces.size() - 1);
    }

    static constexpr WORD FONTLIB_LATINLIB_UTIL = 3;

    TOPS* m_pTops;
    LINEENV m_env;
    RECT m_rc;
    FONT m_saved;
    COLOR_ITEM m_color;
    int m_nLineBaseline = 0;
    int m_nTop = 0;
    std::map<FaceKey, int> m_faceIndex;
    CGlyphOutlineReader m_reader;
};

std::string FontName(int nNumber)
{
    return "VT" + std::to_string(nNumber);
}

// How a glyph's outline is painted. The display thickens a weighted character by stroking its
// outline with a round pen (level * 2 + 1) units wide, in the text colour before the body is
// filled, or, thinner, in the paper's colour after it: the fonts of a weighted face do the
// same, the pen measured in the units of the text (the font's matrix undone), not of the
// glyph. A stroked glyph reaches past its outline's box and a thinned one paints in a colour
// of its own, so neither is cached.
std::string PaintOperator(WORD wWeight)
{
    if (wWeight == 0)
        return "/f {fill} bind def";
    const int nPen = (wWeight & kWeightLevelBits) * 2 + 1;
    const std::string paper = (wWeight & kWeightThinBit) != 0 ? "0 0 0 0 setcmykcolor " : "";
    return "/f {gsave fill grestore FontMatrix matrix invertmatrix concat " + std::to_string(nPen)
           + " setlinewidth 1 setlinejoin 1 setlinecap " + paper + "stroke} bind def";
}

std::string GlyphMetrics(WORD wWeight, int nAdvance, const GlyphProcWriter& w)
{
    if (wWeight != 0)
        return std::to_string(nAdvance) + " 0 setcharwidth ";
    return std::to_string(nAdvance) + " 0 " + Num(w.m_x0) + " " + Num(w.m_y0) + " " + Num(w.m_x1) + " " + Num(w.m_y1)
           + " setcachedevice ";
}

// The Type 3 fonts of one face, 256 glyphs each.
std::string DefineFaceFonts(TOPS* pTops, FaceUse& face)
{
    std::string out;
    const int nGlyphs = int(face.codes.size());
    for (int first = 0; first < nGlyphs; first += kGlyphsPerFont) {
        const int n = std::min(kGlyphsPerFont, nGlyphs - first);
        std::string encoding, procs;
        std::map<std::string, int> names;
        GlyphProcWriter all;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (int k = 0; k < n; ++k) {
            const NATIVEOUTLINE& o = face.outlines[size_t(first + k)];
            GlyphProcWriter w;
            WalkNativeOutline(o.records.data(), o.records.size(), w);
            std::string name = GlyphName(face.codes[size_t(first + k)]);
            if (names.count(name) != 0)
                name += "." + std::to_string(face.codes[size_t(first + k)]);
            names[name] = k;
            x0 = std::min(x0, w.m_x0);
            y0 = std::min(y0, w.m_y0);
            x1 = std::max(x1, w.m_x1);
            y1 = std::max(y1, w.m_y1);
            encoding += "E " + std::to_string(k) + " /" + name + " put\r\n";
            procs += "/" + name + " {" + GlyphMetrics(face.wWeight, o.nAdvance, w) + w.m_text + "f} bd\r\n";
        }
        const int number = pTops->NextFontNumber();
        face.fontNumbers.push_back(number);
        // 1/em keeps its digits: two decimals would lose the em.
        char matrix[96];
        std::snprintf(matrix, sizeof(matrix), "[%.9g 0 0 %.9g 0 0]", face.nEm > 0 ? 1.0 / face.nEm : 1.0,
                      face.nEm > 0 ? 1.0 / face.nEm : 1.0);
        out += "\r\n16 dict begin /FontType 3 def /FontMatrix " + std::string(matrix) + " def\r\n";
        out += "/FontBBox [" + Num(x0) + " " + Num(y0) + " " + Num(x1) + " " + Num(y1) + "] def\r\n";
        out += "/Encoding 256 array def 0 1 255 {Encoding exch /.notdef put} for /E Encoding def\r\n" + encoding;
        out += "/m {moveto} bind def /l {lineto} bind def /c {curveto} bind def /h {closepath} bind def "
               + PaintOperator(face.wWeight) + "\r\n";
        out += "/CharProcs " + std::to_string(n + 1) + " dict def CharProcs begin\r\n";
        out += "/.notdef {0 0 0 0 0 0 setcachedevice} bd\r\n" + procs + "end\r\n";
        out += "/BuildGlyph {1 index begin exch /CharProcs get exch 2 copy known not {pop /.notdef} if get exec end} "
               "bind def\r\n";
        out += "/BuildChar {1 index /Encoding get exch get 1 index /BuildGlyph get exec} bind def\r\n";
        out += "currentdict end /" + FontName(number) + " exch definefont pop\r\n";
    }
    return out;
}

bool SameRun(const PlacedChar& a, const PlacedChar& b)
{
    return a.nFace == b.nFace && a.nSlot / kGlyphsPerFont == b.nSlot / kGlyphsPerFont && a.w == b.w && a.h == b.h
           && a.nSlant == b.nSlant && a.color == b.color && a.y == b.y;
}

std::string HexByte(int v)
{
    char buf[3];
    std::snprintf(buf, sizeof(buf), "%02X", v & 0xFF);
    return buf;
}

// Colour, font and the run's characters at their typeset x.
std::string ShowRuns(const std::vector<FaceUse>& faces, const std::vector<PlacedChar>& chars)
{
    std::string out;
    const PlacedChar* pLast = nullptr;
    for (size_t i = 0; i < chars.size();) {
        size_t j = i + 1;
        while (j < chars.size() && SameRun(chars[i], chars[j]))
            ++j;
        const PlacedChar& c = chars[i];
        if (pLast == nullptr || !(pLast->color == c.color))
            out += "\r\n" + Num(c.color.C / kColourUnit) + " " + Num(c.color.M / kColourUnit) + " "
                   + Num(c.color.Y / kColourUnit) + " " + Num(c.color.K / kColourUnit) + " sc";
        const int number = faces[size_t(c.nFace)].fontNumbers[size_t(c.nSlot / kGlyphsPerFont)];
        // The display leans a positive slant's tops to the left; tfo leans a positive angle's
        // to the right.
        out += "\r\n/" + FontName(number) + " " + std::to_string(c.w) + " " + std::to_string(c.h) + " "
               + std::to_string(-c.nSlant) + " tfo\r\n<";
        std::string advances;
        for (size_t k = i; k < j; ++k) {
            out += HexByte(chars[k].nSlot % kGlyphsPerFont);
            advances += (k > i ? " " : "") + std::to_string(k + 1 < j ? chars[k + 1].x - chars[k].x : 0);
        }
        out += "> [" + advances + "] " + std::to_string(c.x) + " " + std::to_string(c.y) + " tx";
        pLast = &c;
        i = j;
    }
    return out;
}

} // namespace

int SetGBKtoQXInit()
{
    if (s_hGbkToUnicode == kNoConversion)
        s_hGbkToUnicode = iconv_open("UTF-32LE", "GBK");
    return s_hGbkToUnicode != kNoConversion ? 1 : 0;
}

void SetGBKtoQXRelease()
{
    if (s_hGbkToUnicode != kNoConversion)
        iconv_close(s_hGbkToUnicode);
    s_hGbkToUnicode = kNoConversion;
}

TOPS::TOPS(CFile* pFile, const RECT& rcPage, int nPageWidth, int nUnit)
    : m_pFile(pFile), m_rcPage(rcPage), m_nPageWidth(nPageWidth), m_nUnit(nUnit)
{
    for (HGLOBAL& h : m_hWork)
        h = GlobalAlloc(GHND, kWorkBlockBytes);
}

TOPS::~TOPS()
{
    for (HGLOBAL& h : m_hWork)
        if (h != nullptr)
            GlobalFree(h);
    FreeFontList();
}

void TOPS::FreeFontList()
{
    m_nFonts = 0;
}

void TOPS::Write(const char* pText)
{
    if (m_pFile != nullptr && pText != nullptr)
        m_pFile->Write(pText, UINT(std::strlen(pText)));
}

PUBLICTEXTTOPS::PUBLICTEXTTOPS(LINEENV* pEnv) : m_pEnv(pEnv) {}

PUBLICTEXTTOPS::~PUBLICTEXTTOPS() = default;

void PUBLICTEXTTOPS::ToPs(TOPS* pTops, const TEXT* pCells, int nCount, RECT rcText)
{
    if (pTops == nullptr || pCells == nullptr || nCount <= 0 || m_pEnv == nullptr)
        return;
    TextCollector collector(pTops, *m_pEnv, rcText);
    collector.Walk(pCells, nCount);
    if (collector.m_chars.empty())
        return;
    std::string out;
    for (FaceUse& face : collector.m_faces)
        out += DefineFaceFonts(pTops, face);
    out += ShowRuns(collector.m_faces, collector.m_chars);
    pTops->Write(out.c_str());
}
