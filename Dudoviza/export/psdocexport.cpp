// CPSExport's document export: one page holding the items of the output layers, between the
// header comments with the prolog and the trailer.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/export/inkbounds.h"
#include "Dudoviza/export/outputrender.h"
#include "Dudoviza/export/temporaryoutput.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/folders.h"
#include "platform/ui/msgbox.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The preview's pixels at most: an item far off the page makes a box that, at the chosen
// resolution, would take many seconds and hundreds of megabytes to draw.
constexpr double kMaxPreviewPixels = 4.0e6;
constexpr double kPointsPerInch = 72.0;

// The preview's size for the box at the chosen resolution, the resolution lowered (so that
// the picture keeps its shape) when the pixels would pass the limit; 0 x 0 for no preview.
struct PreviewSize {
    int nWidth = 0;
    int nHeight = 0;
    int nDpi = 0;
};

PreviewSize PreviewSizeFor(const CFRect& box, int nDpi)
{
    double dWidth = box.Width() * nDpi / kPointsPerInch, dHeight = box.Height() * nDpi / kPointsPerInch;
    if (!(std::isfinite(dWidth) && std::isfinite(dHeight) && dWidth >= 1.0 && dHeight >= 1.0))
        return PreviewSize{};
    double dDpi = nDpi;
    if (dWidth * dHeight > kMaxPreviewPixels) {
        const double dShrink = std::sqrt(kMaxPreviewPixels / (dWidth * dHeight));
        dWidth *= dShrink;
        dHeight *= dShrink;
        dDpi *= dShrink;
    }
    // A box far longer than high may leave too few rows for any at all.
    if (dWidth < 1.0 || dHeight < 1.0)
        return PreviewSize{};
    return PreviewSize{int(dWidth), int(dHeight), std::max(1, int(dDpi))};
}

void ReportLoweredPreview(int nAsked, int nGiven)
{
    CString strText;
    strText.Format("The drawing is too large for a preview at %d dots per inch; the preview was made at %d dots "
                   "per inch.",
                   nAsked, nGiven);
    AfxMessageBox(strText, MB_ICONINFORMATION);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return text;
}

} // namespace

CFRect CPSExport::ComputeOutputBounds() const
{
    return UnionOfInkBounds(m_pDoc != nullptr ? m_pDoc->GetCurAllLayer() : nullptr, true);
}

void CPSExport::ClipToAllItems()
{
    const CFRect all = UnionOfInkBounds(m_pDoc != nullptr ? m_pDoc->GetCurAllLayer() : nullptr, false);
    m_dX = all.left;
    m_dY = all.top;
    m_dWidth = all.Width();
    m_dHeight = all.Height();
}

BOOL CPSExport::CopyProlog(CFile* pFile, BOOL bPostScript)
{
    const CString strPath = platform::GetProgramFilePath(bPostScript ? "ps.pre" : "eps.pre", platform::FileUse::Read);
    CFile prolog;
    if (strPath.IsEmpty() || !prolog.Open(strPath, CFile::modeRead | CFile::typeBinary)) {
        AfxMessageBox("ps.pre or eps.pre are not found", MB_ICONSTOP);
        return FALSE;
    }
    char block[2000];
    for (;;) {
        const UINT nRead = prolog.Read(block, sizeof block);
        if (nRead > 0)
            pFile->Write(block, nRead);
        if (nRead < sizeof block)
            break;
    }
    prolog.Close();
    return TRUE;
}

std::vector<BYTE> CPSExport::RenderPreview(CAllLayer* pAll, const CFRect& box, int nWidth, int nHeight)
{
    const double dScale = nWidth / box.Width();
    return RenderToRows(pAll, COutputArea(box, dScale), OutputItems::Selection, nWidth, nHeight);
}

BOOL CPSExport::WritePreview(CFile* pFile, CAllLayer* pAll, const CFRect& box, int nWidth, int nHeight)
{
    const std::vector<BYTE> rows = RenderPreview(pAll, box, nWidth, nHeight);
    if (rows.empty()) {
        AfxMessageBox("没有足够的内存", MB_OK);
        return FALSE;
    }
    return WriteTiffPreview(pFile, rows.data(), nWidth, nHeight);
}

BOOL CPSExport::WritePreviewSection(CFile* pFile, CAllLayer* pAll, const CFRect& box, int nWidth, int nHeight)
{
    pFile->Write("\r\n", 2);
    const ULONGLONG nPostScriptEnd = pFile->GetPosition();
    if (!WritePreview(pFile, pAll, box, nWidth, nHeight))
        return FALSE;
    const ULONGLONG nEnd = pFile->GetPosition();
    if (nEnd > 0xFFFFFFFFull) {
        AfxMessageBox("The preview makes the EPS file too large; choose a lower preview resolution.", MB_ICONSTOP);
        return FALSE;
    }

    BYTE header[kEpsBinaryHeaderSize] = {0xC5, 0xD0, 0xD3, 0xC6};
    const auto put = [&header](int nOffset, DWORD nValue) {
        for (int i = 0; i < 4; ++i)
            header[nOffset + i] = BYTE(nValue >> (8 * i));
    };
    put(4, kEpsBinaryHeaderSize);
    put(8, DWORD(nPostScriptEnd - kEpsBinaryHeaderSize));
    put(12, 0);
    put(16, 0);
    put(20, DWORD(nPostScriptEnd));
    put(24, DWORD(nEnd - nPostScriptEnd));
    header[28] = 0xFF;
    header[29] = 0xFF;
    pFile->Seek(0, CFile::begin);
    pFile->Write(header, sizeof header);
    pFile->Seek(0, CFile::end);
    return TRUE;
}

BOOL CPSExport::ExportPostScript(COrvantaDoc* pDoc, const PSExportRequest& request)
{
    m_pDoc = pDoc;
    m_bTextToCurves = request.bTextToCurves;

    const std::string strPath = request.strPathName.str();
    if (strPath.size() < 7 || strPath.size() > 254)
        return FALSE;
    // There is no DXF writer: a PostScript page under a ".dxf" name would only mislead.
    if (request.nFormat == 3) {
        AfxMessageBox("Export to DXF is not available; choose PostScript or EPS.", MB_ICONSTOP);
        return FALSE;
    }
    const BOOL bPostScript = request.nFormat != 2;
    // The extension is looked for without regard to case, but the path keeps its own case:
    // on this file system "Card.PS" and "card.ps" are different files.
    std::string strOutput = strPath;
    std::string strTitle = request.strFileTitle.str();
    const char* pszExtension = bPostScript ? ".ps" : ".eps";
    if (Lower(strPath).find(pszExtension) == std::string::npos) {
        strOutput += pszExtension;
        strTitle += pszExtension;
    }
    m_bFullImagePath = request.bFullImagePath;
    m_strOutputPath = strOutput.c_str();

    CTemporaryOutput output(strOutput);
    if (!output.Open()) {
        AfxMessageBox("不能生成输出文件!", MB_ICONSTOP);
        return FALSE;
    }
    // A write that fails (a full disk) throws out of the writers below; the temporary file
    // goes with the output object, and the user is told as for any other failed write.
    try {
        CFile* pFile = output.File();

        // The page, in points.
        m_dX = 0.0;
        m_dY = 0.0;
        m_dWidth = pDoc->m_PaperSize.m_dWidth * 72.0;
        m_dHeight = pDoc->m_PaperSize.m_dHeight * 72.0;
        const CFRect box = bPostScript ? CFRect(m_dX, m_dY, m_dX + m_dWidth, m_dY + m_dHeight) : ComputeOutputBounds();

        // The preview shows the exported (selected) items over the bounds of every item of every
        // layer, drawn by the items' own drawing code. A picture without pixels (no items, or too
        // small a box for the resolution) is no preview at all: the file is then a plain EPS
        // without the binary header.
        CAllLayer* pAll = pDoc->GetCurAllLayer();
        const CFRect previewBox = UnionOfInkBounds(pAll, false);
        PreviewSize preview;
        if (!bPostScript && request.bPreview && request.nPreviewDpi > 0 && pAll != nullptr)
            preview = PreviewSizeFor(previewBox, request.nPreviewDpi);
        const int nPreviewWidth = preview.nWidth, nPreviewHeight = preview.nHeight;
        const BOOL bPreview = nPreviewWidth > 0 && nPreviewHeight > 0;
        if (bPreview && preview.nDpi < request.nPreviewDpi)
            ReportLoweredPreview(request.nPreviewDpi, preview.nDpi);
        if (bPreview) {
            // The items need not lie on the page: the file prints what its box and preview show.
            ClipToAllItems();
            // Room for the binary header, filled in once the sections' places are known.
            const BYTE zeros[kEpsBinaryHeaderSize] = {};
            pFile->Write(zeros, sizeof zeros);
        }
        WriteDSCHeader(pFile, bPostScript, box, strTitle.c_str());
        if (!CopyProlog(pFile, bPostScript))
            return FALSE;
        WriteEndPrologue(pFile);
        WriteSetup(pFile);
        WritePageClip(pFile);
        if (pAll != nullptr && !pAll->ExportPostScript(pFile, 0, this))
            return FALSE;
        WriteTrailer(pFile, bPostScript);
        if (bPreview && !WritePreviewSection(pFile, pAll, previewBox, nPreviewWidth, nPreviewHeight))
            return FALSE;
        if (!output.Commit()) {
            AfxMessageBox("不能生成输出文件!", MB_ICONSTOP);
            return FALSE;
        }
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox("不能生成输出文件!", MB_ICONSTOP);
        return FALSE;
    }
    if (!m_ImageList.IsEmpty())
        ReportImageFiles(strOutput.c_str());
    return TRUE;
}

void CPSExport::ReportImageFiles(const CString& strOutputPath)
{
    // The image files the PostScript reads at print time, and the side file, must travel
    // with it: the user is told which, and the list is kept beside the output.
    CString strText = "文件";
    strText += strOutputPath;
    strText += "已经生成\r\n";
    strText += "所包含的图象文件如下:\r\n\r\n";
    for (POSITION pos = m_ImageList.GetHeadPosition(); pos != nullptr;) {
        const ExImageInfo& info = m_ImageList.GetNext(pos);
        if (info.bInSideFile != 0)
            continue;
        strText += info.strPath;
        strText += "\r\n";
    }
    strText += m_strSideFile;
    ::MessageBox(nullptr, strText, "文件在使用本PS(EPS)文件时确保这些文件与PS文件本身在同一目录下\r\n\r\n",
                 MB_ICONINFORMATION);

    // Written like the export itself, under a temporary name and renamed once complete, so
    // that a list cut short by a full disk never stands under the name of a complete one.
    // The list is a convenience beside the message: a file that cannot be made is not
    // reported.
    CTemporaryOutput info(strOutputPath.str() + "_info.txt");
    if (!info.Open())
        return;
    info.File()->Write(strText.c_str(), UINT(strText.GetLength()));
    info.Commit();
}
