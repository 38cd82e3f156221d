// The placed EPS file in PostScript: the EPS's own coordinates are moved to the translation,
// turned, skewed and scaled so that its bounding box lands on the placed corners, clipped to
// that box, and the file's PostScript copied in between BeginEPSF and EndEPSF.
#include "Dudoviza/linked/gepsitem.h"
#include "Dudoviza/linked/placedcorners.h"

#include "Dudoviza/output/psexport.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kEpsPi = 3.141592653589793;

} // namespace

BOOL CGEpsItem::OutputPS(CFile* pFile, int /*nUnused*/, CPSExport* pExport)
{
    const CFPoint* P = m_ptCorner;
    const BOOL bSkewed = CPSExport::IsSkewedCorner(float(P[0].x), float(P[0].y), float(P[3].x), float(P[3].y),
                                                   float(P[2].x), float(P[2].y), float(P[1].x), float(P[1].y));
    pExport->WriteGSave(pFile);
    CPoint Q[kEpsCornerCount];
    for (int i = 0; i < kEpsCornerCount; ++i)
        Q[i] = CornerOrientationPoint(P[i]);
    const BOOL bMirrored = CPSExport::GetCornerOrientation(Q[0].x, Q[0].y, Q[3].x, Q[3].y, Q[2].x, Q[2].y, Q[1].x, Q[1].y);
    pExport->WriteTranslate(pFile, m_ptTranslation.x, m_ptTranslation.y);
    if (bMirrored)
        pExport->WriteFlipX(pFile);
    double angle = 0, raw = 0;
    CPSExport::GetEdgeAngle(float(P[1].x), float(P[1].y), float(P[2].x), float(P[2].y), &angle, &raw);
    if (bMirrored)
        angle = MirroredEdgeAngle(angle, raw);
    angle = 360 - angle;
    pExport->WriteRotate(pFile, angle);
    const double d1 = CornerDistance(P[1], P[3]), d2 = CornerDistance(P[3], P[0]), d3 = CornerDistance(P[1], P[0]);
    double A = 90;
    if (bSkewed) {
        A = std::acos((d1 * d1 - d2 * d2 - d3 * d3) / (2 * d2 * d3)) * 180 / kEpsPi;
        pExport->WriteSkew(pFile, float(A));
    }
    const double w = m_nWidth != 0 ? m_nWidth : 1, h = m_nHeight != 0 ? m_nHeight : 1;
    double sx, sy;
    if (angle == 0 || angle == 180 || angle == 360) {
        sx = std::fabs(P[0].x - P[3].x) / w;
        sy = std::fabs(P[0].y - P[1].y) / h;
    } else if (angle == 90 || angle == 270) {
        sx = std::fabs(P[0].y - P[3].y) / w;
        sy = std::fabs(P[0].x - P[1].x) / h;
    } else if (bSkewed) {
        sx = std::fabs(P[0].x - P[3].x) / w / CosOfDegrees(raw);
        sy = CosOfDegrees(90 - A) * d3 / h;
    } else {
        // Turned off the axes: the bottom and left edges' lengths.
        sx = CornerDistance(P[1], P[2]) / w;
        sy = d3 / h;
    }
    pExport->WriteScale(pFile, sx, sy);
    // rectclip takes a corner and a size.
    char szClip[96];
    const int n = std::snprintf(szClip, sizeof szClip, "\r\n%d %d %d %d rectclip", m_nLLX, m_nLLY, m_nURX - m_nLLX,
                                m_nURY - m_nLLY);
    pFile->Write(szClip, UINT(n));
    pExport->WriteBeginEPSF(pFile);
    const BOOL bEmbedded = pExport->EmbedEPSFile(pFile, m_strPath);
    pExport->WriteEndEPSF(pFile);
    pExport->WriteGRestore(pFile);
    return bEmbedded;
}
