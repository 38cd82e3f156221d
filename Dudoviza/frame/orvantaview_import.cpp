// COrvantaView: the Import command. One file comes into the current drawing as one object
// with one creation record: a picture linked at its natural size, an EPS placed with its
// preview or converted, PostScript converted into paths through the converter program, or a
// text file as one text object. On any failure nothing is added.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/import/importkind.h"
#include "Dudoviza/import/importedtextfile.h"
#include "Dudoviza/import/postscriptconversion.h"
#include "Dudoviza/frame/conversionwaitdlg.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/core/exception.h"
#include "platform/core/folders.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/message.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <string>
#include <unistd.h>

namespace {

// The converter's name in the program folder (and on the PATH when installed apart).
constexpr char kConverterName[] = "kelvask";
// The colour values a text file's text takes.
constexpr WORD kImportTextColour = 255;

constexpr char kMsgNoTempFile[] = "不能创建临时文件";
constexpr char kMsgNoConverter[] = "不能创建进程kelvask";
constexpr char kMsgNoOutput[] = "不能打开文件";
constexpr char kMsgTextFailed[] = "输入时出错!";
constexpr char kMsgDamagedEps[] = "The EPS file is damaged: its PostScript section does not lie inside the file.";
constexpr char kMsgConversionFailed[] = "The PostScript file could not be converted:\n";
constexpr char kMsgDamagedOutput[] = "The converted file could not be read.";
constexpr char kMsgNotes[] = "Imported. Left out:\n";
constexpr char kMsgUnreadable[] = "The file cannot be read:\n";
constexpr char kMsgNotImportable[] = "Nothing was imported: the program does not import files of this kind:\n";
constexpr char kMsgNothingFound[] = "Nothing was imported: the file holds nothing the program can draw:\n";

CString ConverterPath()
{
    CString strPath = platform::GetProgramFolder();
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] != '/')
        strPath += "/";
    strPath += kConverterName;
    return access(strPath, X_OK) == 0 ? strPath : CString(kConverterName);
}

CString FallbackFont()
{
    const COrvantaApp* pApp = GetOrvantaApp();
    return pApp ? pApp->m_TextSettings.m_strLatinFont : CString("Arial");
}

// The message for a conversion that added nothing, naming the file; empty when there is
// nothing to say.
CString ConversionMessage(const ConversionOutcome& outcome, const CString& strPath)
{
    const CString strFile = CString("\n") + strPath;
    switch (outcome.status) {
    case ConversionStatus::kDamagedInput:
        return CString(kMsgDamagedEps) + strFile;
    case ConversionStatus::kNoTempFile:
        return CString(kMsgNoTempFile) + strFile;
    case ConversionStatus::kNoConverter:
        return CString(kMsgNoConverter) + strFile;
    case ConversionStatus::kFailed:
        return CString(kMsgConversionFailed) + strPath + "\n" + outcome.strMessage.c_str();
    case ConversionStatus::kNoOutput:
        return CString(kMsgNoOutput) + strFile;
    case ConversionStatus::kDamagedOutput:
        return CString(kMsgDamagedOutput) + strFile;
    case ConversionStatus::kNoInput:
    case ConversionStatus::kCancelled:
    case ConversionStatus::kConverted:
        break;
    }
    return CString();
}

} // namespace

void COrvantaView::OnFileImport()
{
    BOOL bPlace = FALSE;
    const CString strPath = ChooseImportFile(&bPlace);
    if (!strPath.IsEmpty())
        ImportFile(strPath, bPlace);
}

void COrvantaView::ImportFile(const CString& strPath, BOOL bPlace)
{
    // Every file the dialog offers comes in or is refused with a message naming it.
    if (access(strPath, R_OK) != 0) {
        AfxMessageBox(CString(kMsgUnreadable) + strPath, MB_OK | MB_ICONSTOP);
        return;
    }
    int nFormat = 0;
    switch (GetImportKind(strPath, &nFormat)) {
    case ImportKind::kRaster:
        ImportPicture(strPath, nFormat);
        break;
    case ImportKind::kEps:
        if (bPlace)
            PlaceEps(strPath);
        else
            ImportPostScript(strPath);
        break;
    case ImportKind::kPostScript:
        ImportPostScript(strPath);
        break;
    case ImportKind::kText:
        ImportText(strPath);
        break;
    case ImportKind::kNone:
        AfxMessageBox(CString(kMsgNotImportable) + strPath, MB_OK | MB_ICONSTOP);
        break;
    }
}

void COrvantaView::ImportPostScript(const CString& strPath)
{
    ConversionRequest request;
    request.strInput = strPath;
    request.strConverter = ConverterPath();
    request.strProgramFolder = platform::GetProgramFolder();
    request.strFallbackFont = FallbackFont();
    // The conversion runs until it ends; Cancel in the wait window, or quitting the program,
    // gives it up.
    CConversionWaitDlg wait;
    const BOOL bWaitWindow = wait.Open(this, strPath);
    request.isCancelled = [&wait, bWaitWindow] {
        return (bWaitWindow && wait.IsCancelled()) || platform::ui::IsQuitPosted() != FALSE;
    };
    request.onProgress = [&wait](int nPages, unsigned long long nBytesRead) { wait.ShowProgress(nPages, nBytesRead); };
    ConversionOutcome outcome;
    {
        CWaitCursor cursor;
        outcome = ConvertPostScriptFile(request);
    }
    wait.Close();
    if (outcome.status != ConversionStatus::kConverted) {
        const CString strMessage = ConversionMessage(outcome, strPath);
        if (!strMessage.IsEmpty())
            AfxMessageBox(strMessage, MB_OK | MB_ICONSTOP);
        return;
    }
    if (outcome.pResult == nullptr) {
        AfxMessageBox(CString(kMsgNothingFound) + strPath, MB_OK | MB_ICONINFORMATION);
        return;
    }
    AddImportedItem(outcome.pResult);
    if (!outcome.strNotes.empty())
        AfxMessageBox(CString(kMsgNotes) + outcome.strNotes.c_str(), MB_OK | MB_ICONINFORMATION);
}

void COrvantaView::ImportText(const CString& strPath)
{
    std::string bytes;
    if (!ReadImportTextFile(std::string(strPath), bytes)) {
        AfxMessageBox(kMsgTextFailed, MB_OK);
        return;
    }
    CTextItem* pItem = new CTextItem;
    const COrvantaApp* pApp = GetOrvantaApp();
    if (!SetImportedText(*pItem, bytes, kImportTextColour, kImportTextColour,
                         pApp ? pApp->m_TextSettings : CTextSettings())) {
        // The typesetter has said why; an empty object would only hide the failure.
        delete pItem;
        return;
    }
    pItem->InvalidateBounds();
    AddNewItem(pItem);
    // The text box hangs below its origin: mirror its centre into the page.
    const CFPoint centre = pItem->GetCenter(1);
    pItem->MoveCenterTo(centre.x, -centre.y);
    InvalidateItemInEveryView(pItem);
    RecordImportedItem(pItem);
}

void COrvantaView::AddImportedItem(CGItem* pItem)
{
    AddNewItem(pItem);
    pItem->Invalidate(this, TRUE);
    RecordImportedItem(pItem);
}

void COrvantaView::RecordImportedItem(CGItem* pItem)
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    auto* pUndo = new CUndoCreateParam;
    pUndo->m_AffectedList.AddTail(pItem);
    pDoc->GetUndoManager().AddUndo(pUndo);
}
