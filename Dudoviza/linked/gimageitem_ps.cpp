// The linked picture in PostScript: the current transform is made to map the unit square
// onto the placed corners (corner 0 at the origin, corner 1 along x, corner 3 along y, in a
// frame whose y runs down the page), then the picture writer fills that square.
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/linked/placedcorners.h"

#include "Dudoviza/output/psexport.h"
#include "outside/picfile/imagereader.h"

#include "platform/core/file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
// Room for an escaped path (every character doubled) and its end.
constexpr size_t kEscapedPathBytes = 2 * 1024 + 2;

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// Whether the path names a TIFF (or fax) file, whatever the case of its letters.
bool IsTiffPath(const CString& strPath)
{
    CString strLower = strPath;
    strLower.MakeLower();
    return strLower.Find(".tif") >= 0 || strLower.Find(".awd") >= 0;
}

// The operator that draws the picture, the first of them in its text: SI takes the first row
// at the top of the unit square (y = 1), image and colorimage at its bottom (y = 0).
constexpr size_t kOperatorSearchBytes = 4096;
bool FirstRowAtTop(const std::string& head)
{
    const size_t nSI = head.find(" SI");
    const size_t nImage = std::min(head.find("\r\nimage "), head.find("\r\ncolorimage "));
    return nSI != std::string::npos && nSI < nImage;
}

// The picture writer's output on its way to the file: its first bytes are held until they
// show which end of the unit square the first row takes, so that the square is turned over
// before them where needed; everything after goes straight through. A picture of any size
// thus passes in the writer's own bands, never whole in memory.
class CPictureOutput : public CFile {
public:
    CPictureOutput(CFile* pTo, CPSExport* pExport) : m_pTo(pTo), m_pExport(pExport) {}
    void Write(const void* lpBuf, UINT nCount) override
    {
        const char* p = static_cast<const char*>(lpBuf);
        if (!m_bPassing) {
            const size_t nTake = std::min<size_t>(nCount, kOperatorSearchBytes - m_strHead.size());
            m_strHead.append(p, nTake);
            p += nTake;
            nCount -= UINT(nTake);
            if (m_strHead.size() < kOperatorSearchBytes)
                return;
            PassHead();
        }
        if (nCount > 0)
            m_pTo->Write(p, nCount);
    }
    // The end of the picture: what is still held goes out.
    void Finish()
    {
        if (!m_bPassing)
            PassHead();
    }

private:
    void PassHead()
    {
        m_bPassing = true;
        if (FirstRowAtTop(m_strHead)) {
            m_pExport->WriteTranslate(m_pTo, 0, 1);
            m_pExport->WriteFlipY(m_pTo);
        }
        if (!m_strHead.empty())
            m_pTo->Write(m_strHead.data(), UINT(m_strHead.size()));
        m_strHead.clear();
    }

    CFile* m_pTo;
    CPSExport* m_pExport;
    std::string m_strHead;
    bool m_bPassing = false;
};

} // namespace

BOOL CGImageItem::OutputPS(CFile* pFile, int /*nUnused*/, CPSExport* pExport)
{
    char szEscaped[kEscapedPathBytes];
    CPSExport::EscapeBackslashes(m_strPath, szEscaped, sizeof szEscaped);
    const CFPoint* P = m_ptCorner;
    const BOOL bSkewed = CPSExport::IsSkewedCorner(float(P[0].x), float(P[0].y), float(P[1].x), float(P[1].y),
                                                   float(P[2].x), float(P[2].y), float(P[3].x), float(P[3].y));
    pExport->WriteGSave(pFile);
    CPoint Q[kImageCornerCount];
    for (int i = 0; i < kImageCornerCount; ++i)
        Q[i] = CornerOrientationPoint(P[i]);
    const BOOL bMirrored = CPSExport::GetCornerOrientation(Q[0].x, Q[0].y, Q[1].x, Q[1].y, Q[2].x, Q[2].y, Q[3].x, Q[3].y);
    const double H = pExport->m_dHeight, W = pExport->m_dWidth;
    pExport->WriteTranslate(pFile, 0, H);
    pExport->WriteFlipY(pFile);
    if (!bMirrored) {
        pExport->WriteTranslate(pFile, P[0].x, H - P[0].y);
    } else {
        pExport->WriteTranslate(pFile, W, 0);
        pExport->WriteFlipX(pFile);
        pExport->WriteTranslate(pFile, W - P[0].x, H - P[0].y);
    }
    double angle = 0, raw = 0;
    CPSExport::GetEdgeAngle(float(P[0].x), float(P[0].y), float(P[1].x), float(P[1].y), &angle, &raw);
    if (bMirrored)
        angle = MirroredEdgeAngle(angle, raw);
    pExport->WriteRotate(pFile, angle);
    const double d1 = CornerDistance(P[3], P[1]), d2 = CornerDistance(P[1], P[0]), d3 = CornerDistance(P[3], P[0]);
    double A = 90;
    if (bSkewed) {
        A = 180 - Degrees(std::acos((d1 * d1 - d2 * d2 - d3 * d3) / (2 * d2 * d3)));
        pExport->WriteSkew(pFile, float(A));
    }
    double sx, sy;
    if (angle == 0 || angle == 180) {
        sx = std::fabs(P[0].x - P[1].x);
        sy = std::fabs(P[0].y - P[3].y);
    } else if (angle == 90 || angle == 270) {
        sx = std::fabs(P[0].y - P[1].y);
        sy = std::fabs(P[0].x - P[3].x);
    } else {
        sx = std::fabs(P[0].x - P[1].x) / CosOfDegrees(raw);
        sy = bSkewed ? CosOfDegrees(90 - A) * d3 : std::fabs(P[0].y - P[3].y) / CosOfDegrees(raw);
    }
    pExport->WriteScale(pFile, sx, sy);
    // A picture goes from its file in bands, a TIFF copied where its bytes allow it; a
    // picture whose reader reads only whole pictures is decoded whole.
    const bool bTiff = IsTiffPath(m_strPath);
    // The writer's forms put the first row at different ends of the unit square, and the
    // square must be turned over for those that put it where this frame's y = 1 lies.
    CPictureOutput picture(pFile, pExport);
    const BOOL bWritten = bTiff ? pExport->WriteTiffImage(&picture, szEscaped, m_strPath, this)
                                      : pExport->WriteImageBands(&picture, szEscaped, m_strPath, this);
    if (!bWritten)
        return FALSE;
    picture.Finish();
    pExport->WriteGRestore(pFile);
    return TRUE;
}
