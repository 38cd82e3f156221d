/*
 * Acts as the image reader's progress display from construction until Detach. The callbacks record
 * the start time, file and position; IsCancelRequested is the poll that opens the window once a
 * read has lasted kPictureReadWindowDelay and asks it for a cancel. Cancelled files are gathered,
 * and ReportCancelled names them in one message.
 */
#include "Dudoviza/frame/picturereadprogress.h"

#include "outside/picfile/imagereader.h"
#include "platform/ui/msgbox.h"

#include <algorithm>

namespace {

constexpr char kMsgPicturesUnread[] = "The picture could not be read:\n";

} // namespace

CPictureReadProgress::CPictureReadProgress(CWnd* pOwner) : m_pOwner(pOwner)
{
    ProgressSetDisplay(this);
}

CPictureReadProgress::~CPictureReadProgress()
{
    Detach();
}

void CPictureReadProgress::Detach()
{
    // ReportCancelled and the destructor both come here; the flag keeps the second call from
    // removing a display set by other code in between.
    if (m_bAttached)
        ProgressSetDisplay(nullptr);
    m_bAttached = false;
    m_pWindow.reset();
}

void CPictureReadProgress::ReportCancelled()
{
    Detach();
    if (m_cancelledFiles.empty())
        return;
    CString strText = kMsgPicturesUnread;
    for (const CString& strFile : m_cancelledFiles)
        strText += strFile + "\n";
    strText += kImageReadCancelledText;
    AfxMessageBox(strText, MB_OK | MB_ICONSTOP);
}

void CPictureReadProgress::OnProgressOpen()
{
    // The delay counts anew from each open, but m_bCancelled is left as it is: after one cancel,
    // the files that follow are cancelled too.
    m_start = std::chrono::steady_clock::now();
    m_strFile.Empty();
    m_nPermille = 0;
}

void CPictureReadProgress::OnProgressText(const CString& strText)
{
    m_strFile = strText;
    if (m_pWindow != nullptr)
        m_pWindow->ShowFile(strText);
}

void CPictureReadProgress::OnProgressPos(int nPermille)
{
    m_nPermille = nPermille;
    if (m_pWindow != nullptr)
        m_pWindow->ShowPermille(nPermille);
}

void CPictureReadProgress::OnProgressClose()
{
    m_pWindow.reset();
}

BOOL CPictureReadProgress::IsCancelRequested()
{
    if (!m_bCancelled) {
        ShowWhenDue();
        // Asking the window may run messages that lead back here; the nested call then skips the
        // question and returns the present answer.
        if (m_pWindow != nullptr && !m_bDelivering) {
            m_bDelivering = true;
            m_bCancelled = m_pWindow->IsCancelled();
            m_bDelivering = false;
        }
    }
    if (m_bCancelled)
        NoteCancelled();
    return m_bCancelled;
}

void CPictureReadProgress::ShowWhenDue()
{
    if (m_pWindow != nullptr || m_bWindowFailed || std::chrono::steady_clock::now() - m_start < kPictureReadWindowDelay)
        return;
    auto pWindow = std::make_unique<CPictureReadDlg>();
    // A window that cannot be made leaves the read running without it.
    if (pWindow->Open(m_pOwner, m_strFile, m_nPermille))
        m_pWindow = std::move(pWindow);
    else
        m_bWindowFailed = true;
}

void CPictureReadProgress::NoteCancelled()
{
    // Polls repeat for the same file, so its name is added once; it is empty between an open and
    // its text.
    if (!m_strFile.IsEmpty() &&
        std::find(m_cancelledFiles.begin(), m_cancelledFiles.end(), m_strFile) == m_cancelledFiles.end())
        m_cancelledFiles.push_back(m_strFile);
}
