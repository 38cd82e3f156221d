#include "Dudoviza/output/psexport.h"

#include "Dudoviza/geometry/fmatrix.h"
#include "outside/general/colorstruct.h"
#include "platform/core/numtext.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

BOOL CPSExport::IsSkewedCorner(float x0, float y0, float x1, float y1, float /*x2*/, float /*y2*/, float x3, float y3)
{
    const float ux = x1 - x0, uy = y1 - y0;
    const float vx = x3 - x0, vy = y3 - y0;
    const float ox = x3 - x1, oy = y3 - y1;
    const float u = static_cast<float>(std::sqrt(static_cast<double>(ux * ux + uy * uy)));
    const float v = static_cast<float>(std::sqrt(static_cast<double>(vx * vx + vy * vy)));
    const float o = static_cast<float>(std::sqrt(static_cast<double>(ox * ox + oy * oy)));
    const float o2 = o * o;
    const double cosine = (o2 - static_cast<double>(u) * u - static_cast<double>(v) * v) / (2.0 * u * v);
    const float phi = static_cast<float>(std::acos(cosine) * 180.0 / 3.141592653589793);
    return std::fabs(phi - 90.0f) >= 0.01f;
}

int CPSExport::GetCornerOrientation(int x0, int y0, int x1, int y1, int x2, int y2, int /*nUnused1*/, int /*nUnused2*/)
{
    if (y1 == y0)
        return x0 < x1 ? (y2 >= y1 ? 1 : 0) : (y2 <= y1 ? 1 : 0);
    if (x0 == x1)
        return y0 < y1 ? (x2 <= x1 ? 1 : 0) : (x2 > x1 ? 1 : 0);
    if (x0 < x1)
        return y2 > y1 ? 1 : 0;
    return y2 <= y1 ? 1 : 0;
}

void CPSExport::GetEdgeAngle(float x0, float y0, float x1, float y1, double* pAngle, double* pRaw)
{
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const double raw = std::atan2(std::fabs(dy), std::fabs(dx)) * 180.0 / 3.1415927f;
    double angle = 0.0;
    if (x1 > x0) {
        if (std::fabs(dy) < 0.0001)
            angle = 0.0;
        else if (y1 > y0)
            angle = 360.0 - raw;
        else
            angle = raw;
    } else if (std::fabs(dx) < 0.0001) {
        angle = y1 <= y0 ? 90.0 : 270.0;
    } else if (y1 < y0) {
        angle = 180.0 - raw;
    } else if (std::fabs(dy) < 0.0001) {
        angle = 180.0;
    } else {
        angle = 180.0 + raw;
    }
    *pAngle = angle;
    *pRaw = raw;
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

void CPSExport::MillimetresToPoints(double& a, double& b, double& c, double& d)
{
    a = a / 25.3995 * 72.0;
    b = b / 25.3995 * 72.0;
    c = c / 25.3995 * 72.0;
    d = d / 25.3995 * 72.0;
}

void CPSExport::GetEllipseFromCorners(double x0, double y0, double x1, double y1, double ax, double ay, double bx,
                                      double by, double& cx, double& cy, double& a, double& b, double& ratio,
                                      double& startAngle, double& endAngle)
{
    a = std::fabs(x1 - x0) / 2.0;
    b = std::fabs(y1 - y0) / 2.0;
    ratio = b / a;
    cx = x0 + a;
    cy = y0 - b;
    if (ax == bx && ay == by) {
        startAngle = 0.0;
        endAngle = 360.0;
        return;
    }
    const auto angleOf = [&](double px, double py) {
        if (px == cx)
            return py > cy ? 90.0 : py < cy ? 270.0 : 0.0;
        const double G = std::atan2(std::fabs(py - cy) / ratio, std::fabs(px - cx)) * 180.0 / 3.14159265;
        if (px > cx)
            return py >= cy ? G : 360.0 - G;
        return py >= cy ? 180.0 - G : G + 180.0;
    };
    startAngle = angleOf(ax, ay);
    endAngle = angleOf(bx, by);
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

namespace {

constexpr uint16_t kTiffShort = 3;
constexpr uint16_t kTiffLong = 4;
constexpr uint16_t kTiffRational = 5;
constexpr int kTiffEntrySize = 12;

void Reverse(BYTE* pData, int nSize)
{
    std::reverse(pData, pData + nSize);
}

// One TIFF number, built in the machine's order and put into the file's.
template <class T>
void PutValue(std::string& out, T value)
{
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof bytes);
    CPSExport::SwapTiffBytes(bytes, int(sizeof bytes));
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void PutEntry(std::string& out, uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
    BYTE entry[kTiffEntrySize] = {};
    std::memcpy(entry, &tag, 2);
    std::memcpy(entry + 2, &type, 2);
    std::memcpy(entry + 4, &count, 4);
    // A single SHORT stands in the first two bytes of the value field.
    if (type == kTiffShort && count == 1) {
        const uint16_t shortValue = uint16_t(value);
        std::memcpy(entry + 8, &shortValue, 2);
    } else {
        std::memcpy(entry + 8, &value, 4);
    }
    CPSExport::SwapTiffBytes(entry, kTiffEntrySize);
    out.append(reinterpret_cast<const char*>(entry), sizeof entry);
}

} // namespace

void CPSExport::SwapTiffBytes(BYTE* pData, int nSize)
{
    // The file is big-endian; a big-endian machine already built the values that way.
    if constexpr (std::endian::native == std::endian::big)
        return;
    if (nSize != kTiffEntrySize) {
        Reverse(pData, nSize);
        return;
    }
    uint16_t type = 0;
    uint32_t count = 0;
    std::memcpy(&type, pData + 2, 2);
    std::memcpy(&count, pData + 4, 4);
    Reverse(pData, 2);
    Reverse(pData + 2, 2);
    Reverse(pData + 4, 4);
    if (type == kTiffShort && count == 1)
        Reverse(pData + 8, 2);
    else
        Reverse(pData + 8, 4);
}

BOOL CPSExport::WriteTiffPreview(CFile* pFile, const BYTE* pRows, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    const uint32_t w = static_cast<uint32_t>(nWidth), h = static_cast<uint32_t>(nHeight);
    const uint32_t pixelBytes = w * h * 3;
    std::string head;
    head += "MM";
    PutValue<uint16_t>(head, 42);
    PutValue<uint32_t>(head, 8);
    PutValue<uint16_t>(head, 13);
    PutEntry(head, 256, kTiffLong, 1, w);
    PutEntry(head, 257, kTiffLong, 1, h);
    PutEntry(head, 258, kTiffShort, 3, 170);
    PutEntry(head, 259, kTiffShort, 1, 1);
    PutEntry(head, 262, kTiffShort, 1, 2);
    PutEntry(head, 273, kTiffLong, 1, 192);
    PutEntry(head, 277, kTiffShort, 1, 3);
    PutEntry(head, 278, kTiffLong, 1, h);
    PutEntry(head, 279, kTiffLong, 1, pixelBytes);
    PutEntry(head, 282, kTiffRational, 1, 176);
    PutEntry(head, 283, kTiffRational, 1, 184);
    PutEntry(head, 284, kTiffShort, 1, 1);
    PutEntry(head, 296, kTiffShort, 1, 2);
    PutValue<uint32_t>(head, 0);
    for (int i = 0; i < 3; ++i)
        PutValue<uint16_t>(head, 8);
    for (int i = 0; i < 2; ++i) {
        PutValue<uint32_t>(head, 72);
        PutValue<uint32_t>(head, 1);
    }
    pFile->Write(head.data(), static_cast<UINT>(head.size()));

    const size_t stride = (size_t(w) * 24 + 31) / 32 * 4;
    std::string row(size_t(w) * 3, '\0');
    for (uint32_t y = 0; y < h; ++y) {
        const BYTE* pSource = pRows + (h - 1 - y) * stride;
        for (uint32_t x = 0; x < w; ++x) {
            row[x * 3] = static_cast<char>(pSource[x * 3 + 2]);
            row[x * 3 + 1] = static_cast<char>(pSource[x * 3 + 1]);
            row[x * 3 + 2] = static_cast<char>(pSource[x * 3]);
        }
        pFile->Write(row.data(), static_cast<UINT>(row.size()));
    }
    return TRUE;
}
