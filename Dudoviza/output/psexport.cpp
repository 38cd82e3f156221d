#include "Dudoviza/output/psexport.h"

#include "Dudoviza/geometry/fmatrix.h"
#include "outside/general/colorstruct.h"
#include "platform/core/numtext.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

namespace {

// Kept free on the output's file system whatever the images need.
constexpr ULONGLONG kDiskReserve = 1024000;

// The significant digits of every number the writer writes.
constexpr int kPSDigits = 10;

// A number in the writer's form, in a buffer of its own for one format call.
class PSNumber {
public:
    explicit PSNumber(double value)
    {
        if (_gcvt_s(m_text, sizeof m_text, value, kPSDigits) != 0)
            std::strcpy(m_text, "0.");
    }
    const char* c_str() const { return m_text; }

private:
    char m_text[32];
};

// An operator of numbers only: "\r\n", the numbers with a space after each, the operator's
// name; assembled in place, as the path operators are most of a file.
// A number of ten digits takes at most 17 characters ("-1.234567891e+100"), so that every
// number of an operator starts with room for the longest text the number writer may write.
template <size_t N>
void WriteNumberOperator(CFile* pFile, const double (&values)[N], const char* pszOperator)
{
    constexpr size_t kNumberRoom = 32;
    char text[2 + N * kNumberRoom + platform::kGcvtTextSize + 8];
    char* p = text;
    *p++ = '\r';
    *p++ = '\n';
    for (double value : values) {
        p = platform::GcvtText(p, value, kPSDigits);
        *p++ = ' ';
    }
    const size_t nOperator = std::strlen(pszOperator);
    std::memcpy(p, pszOperator, nOperator);
    pFile->Write(text, static_cast<UINT>(p + nOperator - text));
}

// "\r\n", an integer, a space and the operator's name.
void WriteIntegerOperator(CFile* pFile, int n, const char* pszOperator)
{
    char text[48];
    char* p = text;
    *p++ = '\r';
    *p++ = '\n';
    p = std::to_chars(p, text + 16, n).ptr;
    *p++ = ' ';
    const size_t nOperator = std::min(std::strlen(pszOperator), sizeof text - size_t(p - text));
    std::memcpy(p, pszOperator, nOperator);
    pFile->Write(text, static_cast<UINT>(p + nOperator - text));
}

void WriteRaw(CFile* pFile, const char* pszText)
{
    pFile->Write(pszText, static_cast<UINT>(std::strlen(pszText)));
}

// Formats one operator and writes exactly its bytes in one call. The longest operator fits
// the stack buffer; only a longer one (a separation colour with a long escaped name) takes
// its text from the heap.
void WriteFormatted(CFile* pFile, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
void WriteFormatted(CFile* pFile, const char* pszFormat, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, pszFormat);
    const int n = std::vsnprintf(buffer, sizeof buffer, pszFormat, args);
    va_end(args);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof buffer) {
        pFile->Write(buffer, static_cast<UINT>(n));
        return;
    }
    std::string text(static_cast<size_t>(n) + 1, '\0');
    va_start(args, pszFormat);
    std::vsnprintf(text.data(), text.size(), pszFormat, args);
    va_end(args);
    pFile->Write(text.data(), static_cast<UINT>(n));
}

// The bytes of a name as the contents of a PostScript string: parentheses and backslashes
// would end the string early or start an escape, so that a name such as "Spot)" would break
// the file and a crafted one could run PostScript of its own; only they are escaped. Every
// other byte (the bytes of a Chinese name among them) stands as it is, since a string's
// bytes between parentheses are taken literally. At most nMax bytes are read.
std::string EscapePSString(const char* pszName, size_t nMax)
{
    std::string out;
    for (size_t i = 0; i < nMax && pszName[i] != '\0'; ++i) {
        const char ch = pszName[i];
        if (ch == '(' || ch == ')' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out;
}

} // namespace

CPSExport::CPSExport(LPCTSTR lpszPathName)
{
    m_bSideFiles = 0;
    m_strOutputPath = lpszPathName != nullptr ? lpszPathName : "";
    m_bWriteImageInfo = 0;
    m_strSideFile.Empty();
    m_nSideFileOffset = 0;
    m_bSideFileOpen = 0;

    // The folder that will hold the output; a bare file name lies in the current folder.
    std::string folder = m_strOutputPath.c_str();
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash == 0 ? 1 : slash);
    struct statvfs fs;
    if (::statvfs(folder.c_str(), &fs) == 0) {
        m_dwFreeSpace = ImageBudget(static_cast<ULONGLONG>(fs.f_bavail) * static_cast<ULONGLONG>(fs.f_frsize));
    } else {
        // Nothing to measure against: the images are not held back, and a disk that does
        // fill up fails the write itself with the file's exception.
        m_dwFreeSpace = std::numeric_limits<ULONGLONG>::max();
    }
}

CPSExport::~CPSExport()
{
    if (m_InfoFile.m_hFile != CFile::hFileNull)
        m_InfoFile.Abort();
    if (m_SideFile.m_hFile != CFile::hFileNull)
        m_SideFile.Abort();
}

ULONGLONG CPSExport::ImageBudget(ULONGLONG nFreeBytes)
{
    return nFreeBytes > kDiskReserve ? nFreeBytes - kDiskReserve : 0;
}

void CPSExport::WriteGSave(CFile* pFile)
{
    WriteRaw(pFile, "\r\ngs");
}

void CPSExport::WriteGRestore(CFile* pFile)
{
    WriteRaw(pFile, "\r\ngr");
}

void CPSExport::WriteNewPath(CFile* pFile)
{
    WriteRaw(pFile, "\r\nnp");
}

void CPSExport::WriteClosePath(CFile* pFile)
{
    WriteRaw(pFile, "\r\ncp");
}

void CPSExport::WriteMoveTo(CFile* pFile, double x, double y)
{
    WriteNumberOperator(pFile, {x, y}, "m");
}

void CPSExport::WriteLineTo(CFile* pFile, double x, double y)
{
    WriteNumberOperator(pFile, {x, y}, "l");
}

void CPSExport::WriteCurveTo(CFile* pFile, double x1, double y1, double x2, double y2, double x3, double y3)
{
    WriteNumberOperator(pFile, {x1, y1, x2, y2, x3, y3}, "c");
}

void CPSExport::WriteStroke(CFile* pFile)
{
    WriteRaw(pFile, "\r\nst");
}

void CPSExport::WriteFill(CFile* pFile)
{
    WriteRaw(pFile, "\r\nfill");
}

void CPSExport::WriteEoFill(CFile* pFile)
{
    WriteRaw(pFile, "\r\nef");
}

void CPSExport::WriteClip(CFile* pFile)
{
    WriteRaw(pFile, "\r\ncl");
}

void CPSExport::WriteClipProc(CFile* pFile)
{
    WriteRaw(pFile, "\r\n_tarvo_clip");
}

void CPSExport::WriteLineWidth(CFile* pFile, double width)
{
    WriteNumberOperator(pFile, {width}, "slw");
}

void CPSExport::WriteLineJoin(CFile* pFile, int nJoin)
{
    // setlinejoin knows 0 to 2 only; anything else would stop the interpreter.
    if (nJoin < 0 || nJoin > 2)
        nJoin = 2;
    WriteIntegerOperator(pFile, nJoin, "lj");
}

void CPSExport::WriteLineCap(CFile* pFile, int nCap)
{
    if (nCap < 0 || nCap > 2)
        nCap = 1;
    WriteIntegerOperator(pFile, nCap, "lc");
}

void CPSExport::WriteRGBColor(CFile* pFile, BYTE r, BYTE g, BYTE b)
{
    WriteNumberOperator(pFile, {r / 255.0, g / 255.0, b / 255.0}, "setrgbcolor");
}

void CPSExport::WriteCMYKColor(CFile* pFile, BYTE c, BYTE m, BYTE y, BYTE k)
{
    WriteNumberOperator(pFile, {c / 255.0, m / 255.0, y / 255.0, k / 255.0}, "sc");
}

void CPSExport::WriteColor(CFile* pFile, const COLORSTRUCT* pColor)
{
    switch (pColor->nModel) {
    case COLOR_MODEL_RGB:
        WriteRGBColor(pFile, LOBYTE(pColor->nValue[0]), LOBYTE(pColor->nValue[1]), LOBYTE(pColor->nValue[2]));
        break;
    case COLOR_MODEL_CMYK:
        WriteCMYKColor(pFile, LOBYTE(pColor->nValue[0]), LOBYTE(pColor->nValue[1]), LOBYTE(pColor->nValue[2]),
                       LOBYTE(pColor->nValue[3]));
        break;
    case COLOR_MODEL_HSB: {
        const COLORREF rgb = GetColorRGB(pColor);
        WriteRGBColor(pFile, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        break;
    }
    case COLOR_MODEL_SEPARATION: {
        const std::string name = EscapePSString(pColor->szName, sizeof pColor->szName);
        WriteFormatted(pFile,
                       "\r\n[/Separation (%s) /DeviceCMYK {dup %s mul exch dup %s mul exch dup %s mul exch %s mul} ] "
                       "setcolorspace",
                       name.c_str(), PSNumber(pColor->nValue[0] / 255.0).c_str(),
                       PSNumber(pColor->nValue[1] / 255.0).c_str(),
                       PSNumber(pColor->nValue[2] / 255.0).c_str(),
                       PSNumber(pColor->nValue[3] / 255.0).c_str());
        WriteFormatted(pFile, "\r\n%s setcolor\r\n", PSNumber(pColor->nTint / 100.0).c_str());
        break;
    }
    default: {
        CMYKCOLOR cmyk;
        GetColorCMYK(pColor, &cmyk);
        WriteCMYKColor(pFile, cmyk.c, cmyk.m, cmyk.y, cmyk.k);
        break;
    }
    }
}

void CPSExport::WriteScale(CFile* pFile, double sx, double sy)
{
    WriteFormatted(pFile, "\r\n%s %s scale", PSNumber(sx).c_str(), PSNumber(sy).c_str());
}

void CPSExport::WriteTranslate(CFile* pFile, double tx, double ty)
{
    WriteFormatted(pFile, "\r\n%s %s tr\r\n", PSNumber(tx).c_str(), PSNumber(ty).c_str());
}

void CPSExport::WriteRotate(CFile* pFile, double angle)
{
    WriteFormatted(pFile, "\r\n%s ro", PSNumber(angle).c_str());
}

void CPSExport::WriteFlipY(CFile* pFile)
{
    WriteRaw(pFile, "\r\n[1 0 0 -1 0 0] ct");
}

void CPSExport::WriteFlipX(CFile* pFile)
{
    WriteRaw(pFile, "\r\n[-1 0 0 1 0 0] ct");
}

void CPSExport::WriteSkew(CFile* pFile, float angle)
{
    const double factor = std::tan((90.0 - static_cast<double>(angle)) * 3.1415926535 / 180.0);
    // "%f" follows the locale; PostScript needs the point.
    platform::CNumericLocaleScope cLocale;
    WriteFormatted(pFile, "\r\n[1 0 %8.4f 1 0 0] ct", factor);
}

void CPSExport::WriteConcat(CFile* pFile, const CFMatrix& matrix)
{
    WriteFormatted(pFile, "\r\n[ %s %s %s %s %s %s] concat", PSNumber(matrix.a).c_str(),
                   PSNumber(matrix.c).c_str(), PSNumber(matrix.b).c_str(),
                   PSNumber(matrix.d).c_str(), PSNumber(matrix.tx).c_str(),
                   PSNumber(matrix.ty).c_str());
}

void CPSExport::WriteEllipse(CFile* pFile, double d1, double d2, double d3, double d4, double d5, double d6)
{
    WriteFormatted(pFile, "\r\n%s %s %s %s %s %s ellipse", PSNumber(d1).c_str(),
                   PSNumber(d2).c_str(), PSNumber(d3).c_str(),
                   PSNumber(d4).c_str(), PSNumber(d5).c_str(),
                   PSNumber(d6).c_str());
}

void CPSExport::WriteAnyEllipse(CFile* pFile, double d1, double d2, double d3, double d4, double d5, double d6,
                                double d7)
{
    WriteFormatted(pFile, "\r\n%s %s %s %s %s %s %s anyellipse", PSNumber(d1).c_str(),
                   PSNumber(d2).c_str(), PSNumber(d3).c_str(),
                   PSNumber(d4).c_str(), PSNumber(d5).c_str(),
                   PSNumber(d6).c_str(), PSNumber(d7).c_str());
}

void CPSExport::WriteArc(CFile* pFile, double cx, double cy, double r, double a1, double a2)
{
    WriteFormatted(pFile, "\r\n%s %s %s %s %s arc", PSNumber(cx).c_str(),
                   PSNumber(cy).c_str(), PSNumber(r).c_str(),
                   PSNumber(a1).c_str(), PSNumber(a2).c_str());
}

void CPSExport::WriteArcTo(CFile* pFile, double x1, double y1, double x2, double y2, double r)
{
    WriteFormatted(pFile, "\r\n%s %s %s %s %s arct", PSNumber(x1).c_str(),
                   PSNumber(y1).c_str(), PSNumber(x2).c_str(),
                   PSNumber(y2).c_str(), PSNumber(r).c_str());
}

void CPSExport::WriteRect(CFile* pFile, double x0, double y0, double x1, double y1)
{
    WriteMoveTo(pFile, x0, y0);
    WriteLineTo(pFile, x1, y0);
    WriteLineTo(pFile, x1, y1);
    WriteLineTo(pFile, x0, y1);
    WriteClosePath(pFile);
}

void CPSExport::WriteRoundRect(CFile* pFile, double x0, double y0, double x1, double y1, double r)
{
    WriteMoveTo(pFile, x0 + r, y0);
    WriteArcTo(pFile, x1, y0, x1, y1, r);
    WriteArcTo(pFile, x1, y1, x0, y1, r);
    WriteArcTo(pFile, x0, y1, x0, y0, r);
    WriteArcTo(pFile, x0, y0, x1, y0, r);
}

void CPSExport::WriteFixedTranslate(CFile* pFile)
{
    WriteFormatted(pFile, "\r\n%s %s tr\r\n", "36.0", "36.0");
}

void CPSExport::WriteEllipsePath(CFile* pFile, double d1, double d2, double d3, double d4, double d5, double d6,
                                 BOOL bPath)
{
    if (bPath)
        WriteMoveTo(pFile, d1, d2);
    WriteEllipse(pFile, d1, d2, d3, d4, d5, d6);
    if (bPath)
        WriteClosePath(pFile);
}

void CPSExport::WriteOperatorBP(CFile* pFile)
{
    WriteRaw(pFile, "\r\nBP");
}

void CPSExport::WriteOperatorEP(CFile* pFile)
{
    WriteRaw(pFile, "\r\nEP");
}

void CPSExport::WriteOperatorAtE(CFile* pFile, double d1, double d2, double d3, double d4)
{
    WriteFormatted(pFile, "\r\n%s %s %s %s @E", PSNumber(d1).c_str(),
                   PSNumber(d2).c_str(), PSNumber(d3).c_str(),
                   PSNumber(d4).c_str());
}

void CPSExport::WriteOperatorO(CFile* pFile, int n)
{
    WriteFormatted(pFile, "\r\n%i O", n);
}

void CPSExport::WriteOperatorAtg(CFile* pFile, int n)
{
    WriteFormatted(pFile, "\r\n%i @g", n);
}

void CPSExport::WriteOperatorR(CFile* pFile, int n)
{
    WriteFormatted(pFile, "\r\n%i R", n);
}

void CPSExport::WriteOperatorAtG(CFile* pFile, int n)
{
    WriteFormatted(pFile, "\r\n%i @G", n);
}

void CPSExport::WriteOperatorAtk(CFile* pFile, const int row1[5], const int row2[5], const int ints[5],
                                 const double nums[3], int nLast)
{
    WriteFormatted(pFile, "[ %s %s %s %s %i\r\n%s %s %s %s %i\r\n] %i %i %i %i %i %s %s %s %i @k",
                   PSNumber(row1[0] / 255.0).c_str(), PSNumber(row1[1] / 255.0).c_str(),
                   PSNumber(row1[2] / 255.0).c_str(), PSNumber(row1[3] / 255.0).c_str(),
                   row1[4], PSNumber(row2[0] / 255.0).c_str(),
                   PSNumber(row2[1] / 255.0).c_str(), PSNumber(row2[2] / 255.0).c_str(),
                   PSNumber(row2[3] / 255.0).c_str(), row2[4], ints[0], ints[1], ints[2], ints[3],
                   ints[4], PSNumber(nums[0]).c_str(), PSNumber(nums[1]).c_str(),
                   PSNumber(nums[2]).c_str(), nLast);
}

void CPSExport::WriteOperatorB(CFile* pFile)
{
    WriteRaw(pFile, "\r\nB");
}

namespace {

constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

} // namespace

std::string CPSExport::CreationDateText(const std::tm& when)
{
    // The names come from fixed tables, not from strftime: the user's locale would give
    // "Montag, Dezember" or, for a Chinese locale, UTF-8 bytes in an ASCII header comment.
    const int nDay = when.tm_wday >= 0 && when.tm_wday < 7 ? when.tm_wday : 0;
    const int nMonth = when.tm_mon >= 0 && when.tm_mon < 12 ? when.tm_mon : 0;
    char text[96];
    std::snprintf(text, sizeof text, "%s, %s %02d, %d, %02d:%02d:%02d", kDayNames[nDay], kMonthNames[nMonth],
                  when.tm_mday, when.tm_year + 1900, when.tm_hour, when.tm_min, when.tm_sec);
    return text;
}

void CPSExport::WriteDSCHeader(CFile* pFile, BOOL bPostScript, const CFRect& box, const CString& strTitle)
{
    WriteRaw(pFile, bPostScript ? "%!PS-Adobe-3.0" : "%!PS-Adobe-3.0 EPSF-3.0");
    WriteFormatted(pFile, "\r\n%%%%Title: %s", strTitle.c_str());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    WriteFormatted(pFile, "\r\n%%%%CreationDate: %s", CreationDateText(local).c_str());
    WriteFormatted(pFile, "\r\n%%%%BoundingBox: %s %s %s %s", PSNumber(box.left).c_str(), PSNumber(box.top).c_str(),
                   PSNumber(box.right).c_str(), PSNumber(box.bottom).c_str());
    WriteRaw(pFile, "\r\n%%DocumentSuppliedResources: (atend)");
    WriteRaw(pFile, "\r\n%%EndComments\r\n");
}

void CPSExport::WriteEndPrologue(CFile* pFile)
{
    WriteRaw(pFile, "\r\n%%EndResource");
    WriteRaw(pFile, "\r\n%%EndPrologue");
}

void CPSExport::WriteSetup(CFile* pFile)
{
    WriteFormatted(pFile,
                   "\r\n%%%%BeginSetup\r\nwQorbi6Dict begin\r\ngs\r\n@BeginSysQorbiDict\r\n%s setmiterlimit"
                   "\r\n1.00 setflat\r\n%%%%EndSetup",
                   PSNumber(kMiterLimit).c_str());
    WriteRaw(pFile, "\r\n%%Page: 1 1\r\n%%LogicalPage: 1\r\n%%BeginPageSetup\r\n%%EndPageSetup");
}

void CPSExport::WritePageClip(CFile* pFile)
{
    WriteNewPath(pFile);
    const double right = m_dX + m_dWidth;
    const double top = m_dY + m_dHeight;
    WriteMoveTo(pFile, m_dX, m_dY);
    WriteLineTo(pFile, right, m_dY);
    WriteLineTo(pFile, right, top);
    WriteLineTo(pFile, m_dX, top);
    WriteClosePath(pFile);
    WriteClip(pFile);
}

void CPSExport::WriteTrailer(CFile* pFile, BOOL bPostScript)
{
    WriteGRestore(pFile);
    if (bPostScript)
        WriteRaw(pFile, "\r\nshowpage");
    WriteRaw(pFile, "\r\n%%PageTrailer\r\n%%Trailer\r\n@EndSysQorbiDict\r\nend");
    WriteRaw(pFile, "\r\n%%DocumentSuppliedResources: procset wQorbiDict");
    WriteRaw(pFile, "\r\n%%EOF");
}
