// CDibRelievo: loading the picture, grey values, and the two reliefs ("Image Relief", "Gray
// Images").
#include "Dudoviza/generators/dibrelievo.h"

#include "Dudoviza/generators/laceunit.h"
#include "Dudoviza/generators/setimgrelievopropdlg.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/colorstruct.h"
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "outside/general/messages.h"
#include "outside/general/progress.h"
#include "outside/picfile/imagereader.h"
#include "outside/picfile/pictureopendlg.h"
#include "platform/core/debug.h"

#include <unistd.h>

#include <memory>

namespace {

constexpr double kReliefPointsPerInch = 72.0;
constexpr double kReliefPointsPerCentimetre = 28.347014705014;
// A resolution above this means nothing a file could mean; the linked picture then takes four
// pixels a point, and so does the engine, so both cover the same area.
constexpr float kReliefImplausibleResolution = 100000.0f;
constexpr double kReliefFallbackPixelsPerPoint = 4.0;
// The bands' fill: black in the RGB model.
constexpr const char* kGrayBandColour = "1,0,0,0";
constexpr const char* kReliefProgressText = "图象浮雕,请等待...";
constexpr const char* kGrayProgressText = "图象转化为灰度图形,请等待...";
constexpr double kRedWeight = 0.3;
constexpr double kGreenWeight = 0.59;
constexpr double kBlueWeight = 0.11;
constexpr int kWhite = 255;

// A path that merges collinear runs as points arrive: it starts with a moveto and a lineto at
// the start, and each new point either replaces the last one (when the last two points and it
// are collinear) or is appended.
class CMergedPath {
public:
    CMergedPath(CPolyLine* pPath, const CFPoint& start) : m_pPath(pPath), m_A(start), m_B(start)
    {
        pPath->m_PointList.AddTail(CPLPoint(start, PL_MOVETO));
        pPath->m_PointList.AddTail(CPLPoint(start, PL_LINETO));
    }
    void Add(const CFPoint& n)
    {
        if (IsCollinear(m_A, m_B, n)) {
            m_pPath->m_PointList.GetTail() = CPLPoint(n, PL_LINETO);
        } else {
            m_pPath->m_PointList.AddTail(CPLPoint(n, PL_LINETO));
            m_A = m_B;
        }
        m_B = n;
    }

private:
    CPolyLine* m_pPath;
    CFPoint m_A;
    CFPoint m_B;
};

// The reader's message texts come from general's table.
void ReportColourMode(int nMode)
{
    CString strText = GLoadResourceFromGeneral(IDS_GENERAL_BADCOLORMODE);
    strText += ": ";
    strText += GLoadResourceFromGeneral(IDS_GENERAL_COLORMODE + nMode);
    GShowMessage(strText);
}

bool IsTakenColourMode(int nMode)
{
    return nMode == IMAGE_MODE_BW || nMode == IMAGE_MODE_GRAY || nMode == IMAGE_MODE_RGB || nMode == IMAGE_MODE_CMYK;
}

} // namespace

double ImagePixelsPerPoint(float fResolution, int nUnit)
{
    if (fResolution > kReliefImplausibleResolution)
        return kReliefFallbackPixelsPerPoint;
    // A file without a resolution has no scale of its own: 72 dots per inch.
    if (!(fResolution > 0.0f))
        return 1.0;
    if (nUnit == IMAGE_RESUNIT_INCH)
        return fResolution / kReliefPointsPerInch;
    ASSERT(nUnit == IMAGE_RESUNIT_CM);
    return fResolution / kReliefPointsPerCentimetre;
}

CDibRelievo::CDibRelievo() : m_ContourPoints(10) {}

CDibRelievo::~CDibRelievo()
{
    MemFree(m_pBits);
    ReleaseTrace();
}

void CDibRelievo::SetPixels(BYTE* pBits, int nWidth, int nHeight, double dXPixelsPerPoint, double dYPixelsPerPoint)
{
    MemFree(m_pBits);
    m_pBits = pBits;
    m_sizeImage = CSize(nWidth, nHeight);
    m_dXPixelsPerPoint = dXPixelsPerPoint;
    m_dYPixelsPerPoint = dYPixelsPerPoint;
}

BOOL CDibRelievo::LoadImage(LPCTSTR lpszPath)
{
    if (lpszPath != nullptr) {
        m_strFileName = lpszPath;
    } else {
        BOOL bPlace = TRUE;
        const CString strChosen = ChoosePictureFile(&bPlace);
        if (strChosen.IsEmpty())
            return FALSE;
        if (access(strChosen, R_OK) != 0) {
            ASSERT(FALSE);
            return FALSE;
        }
        // The full path: the file is read where it lies, whatever the current folder.
        m_strFileName = strChosen;
    }
    std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(m_strFileName), m_strFileName));
    if (pReader == nullptr)
        return FALSE;
    if (!pReader->OpenFile(m_strFileName)) {
        GReportGenaralErrMSG(IDS_GENERAL_FILEERROR);
        return FALSE;
    }
    if (!pReader->ReadHeader()) {
        pReader->CloseFile();
        return FALSE;
    }
    if (!IsTakenColourMode(pReader->m_nColorMode)) {
        pReader->CloseFile();
        ReportColourMode(pReader->m_nColorMode);
        return FALSE;
    }
    int nWidth = kImageFullSize, nHeight = kImageFullSize;
    // Named to a progress display, which may show a long read and offer to cancel it.
    ProgressBegin(m_strFileName);
    BYTE* pBits = pReader->ReadPixels(&nWidth, &nHeight);
    ProgressEnd();
    pReader->CloseFile();
    if (pBits == nullptr || nWidth < 1 || nHeight < 1) {
        MemFree(pBits);
        // A read the user cancelled is no file error: the display that took Cancel tells.
        if (pReader->GetRefusal() != kImageReadCancelledText)
            GReportGenaralErrMSG(IDS_GENERAL_FILEERROR);
        return FALSE;
    }
    SetPixels(pBits, nWidth, nHeight, ImagePixelsPerPoint(pReader->m_fXResolution, pReader->m_nResolutionUnit),
              ImagePixelsPerPoint(pReader->m_fYResolution, pReader->m_nResolutionUnit));
    return TRUE;
}

int CDibRelievo::GetPixelGray(int x, int y) const
{
    if (m_pBits == nullptr || x < 0 || y < 0 || x >= m_sizeImage.cx || y >= m_sizeImage.cy) {
        ASSERT(FALSE);
        return -1;
    }
    const size_t nRowBytes = AlignRowBytes(static_cast<long long>(m_sizeImage.cx) * 24);
    const BYTE* p = m_pBits + static_cast<size_t>(y) * nRowBytes + static_cast<size_t>(x) * 3;
    return static_cast<int>(kRedWeight * p[2] + kGreenWeight * p[1] + kBlueWeight * p[0]);
}

CGroupItem* CDibRelievo::MakeImageRelief()
{
    if (m_pBits == nullptr)
        return nullptr;
    CSetImgRelievoPropDlg dialog;
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return MakeImageRelief(dialog.GetParams());
}

CGroupItem* CDibRelievo::MakeImageRelief(const ImageReliefParams& params)
{
    ProgressBegin();
    ProgressSetString(kReliefProgressText);
    CGroupItem* pGroup = MakeReliefLines(params, FALSE);
    ProgressEnd();
    return pGroup;
}

CGroupItem* CDibRelievo::MakeGrayImage()
{
    if (m_pBits == nullptr)
        return nullptr;
    CSetImgRelievoPropDlg dialog;
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return MakeGrayImage(dialog.GetParams());
}

CGroupItem* CDibRelievo::MakeGrayImage(const ImageReliefParams& params)
{
    ProgressBegin();
    ProgressSetString(kGrayProgressText);
    CGroupItem* pGroup = MakeReliefLines(params, TRUE);
    ProgressEnd();
    return pGroup;
}

CGroupItem* CDibRelievo::MakeReliefLines(const ImageReliefParams& params, BOOL bBands)
{
    m_bResult = FALSE;
    // Spacings below one pixel would never end the walk.
    if (m_pBits == nullptr || params.nLineSpace < 1 || params.nPointSpace < 1)
        return nullptr;
    ProgressSetSubRange(0, (params.bHorizontal ? m_sizeImage.cy : 0) + (params.bVertical ? m_sizeImage.cx : 0));
    auto* pGroup = new CGroupItem;
    if (params.bHorizontal) {
        ReliefPass(pGroup, params, FALSE, bBands);
        m_bResult = TRUE;
    }
    if (params.bVertical) {
        ReliefPass(pGroup, params, TRUE, bBands);
        m_bResult = TRUE;
    }
    if (!m_bResult) {
        delete pGroup;
        return nullptr;
    }
    return pGroup;
}

// One direction's lines. Along a horizontal line the samples step in x and are lifted in y;
// a vertical line is the same with the axes exchanged.
void CDibRelievo::ReliefPass(CGroupItem* pGroup, const ImageReliefParams& params, BOOL bVertical, BOOL bBands)
{
    const int L = params.nLineSpace, p = params.nPointSpace;
    const int nAcross = bVertical ? m_sizeImage.cx : m_sizeImage.cy;
    const int nAlong = bVertical ? m_sizeImage.cy : m_sizeImage.cx;
    const double dAlongPerPixel = bVertical ? m_dYPixelsPerPoint : m_dXPixelsPerPoint;
    const double dAcrossPerPixel = bVertical ? m_dXPixelsPerPoint : m_dYPixelsPerPoint;
    // The full lift in pixels and in points across the line.
    const double dAmplitude = (params.nDepth * L) / 5.0;
    const double dLift = dAmplitude / dAcrossPerPixel;
    COLORSTRUCT colour;
    ParseColorString(&colour, kGrayBandColour);
    CPolyLine* pPrevUpper = nullptr;
    for (int o = 0; o < nAcross - L; o += L) {
        ProgressOffsetPos(L);
        const double dLine = o / dAcrossPerPixel;
        const auto at = [bVertical](double dAlong, double dAcross) {
            return bVertical ? CFPoint(dAcross, dAlong) : CFPoint(dAlong, dAcross);
        };
        auto* pUpper = new CPolyLine;
        CMergedPath upper(pUpper, at(0.0, dLine));
        CPolyLine* pLower = bBands ? new CPolyLine : nullptr;
        std::unique_ptr<CMergedPath> lower(bBands ? new CMergedPath(pLower, at(0.0, dLine)) : nullptr);
        double dAlong = 0.0;
        for (int s = 0; s < nAlong - p; s += p) {
            const int nSample = s + p / 2 + 1;
            const int g = bVertical ? GetPixelGray(o, nSample) : GetPixelGray(nSample, o);
            dAlong += p / dAlongPerPixel;
            upper.Add(at(dAlong, dLine + g * dLift / kWhite));
            if (lower)
                lower->Add(at(dAlong, dLine - g * dLift / kWhite));
        }
        pUpper->InvalidateBounds();
        if (!bBands) {
            pGroup->AddItem(CGExtItem(pUpper));
            continue;
        }
        pUpper->LinesToCurves();
        pLower->LinesToCurves();
        if (pPrevUpper != nullptr) {
            // The band runs along this line's lower edge and back along the previous upper one.
            ReversePolyLine(pPrevUpper);
            const BOOL bAppended = AppendPolyLinePoints(pLower, pPrevUpper);
            ASSERT(bAppended);
            (void)bAppended;
            delete pPrevUpper;
        }
        CFillStruct fill;
        fill.SetFill(&colour, FILL_EVENODD);
        pLower->SetFillStruct(fill);
        pLower->InvalidateBounds();
        pGroup->AddItem(CGExtItem(pLower));
        pPrevUpper = pUpper;
    }
    delete pPrevUpper;
}

CGItem* CDibRelievo::MakeImageCurveRelief()
{
    return nullptr;
}
