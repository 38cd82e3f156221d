// CPictureReadProgress: the progress display attached while the program reads pictures for
// the user (Import, opening a drawing that links pictures, Details in Images). A picture read
// reports its progress band by band; once a read has run for kPictureReadWindowDelay the
// display opens the picture-read window over the main window, which then shows the picture's
// file and how far the read has come, and takes Cancel. A shorter read shows no window.
// Cancel ends the read under way and every picture read after it while the display is
// attached (one Cancel stops an Open however many pictures the drawing links): each is
// refused as unread, and the display keeps their names for one message.
#pragma once

#include "Dudoviza/frame/picturereaddlg.h"
#include "outside/general/progress.h"
#include "platform/core/cstring.h"

#include <chrono>
#include <memory>
#include <vector>

class CWnd;

// How long a picture read runs before its window shows: long enough that a read the user
// hardly notices never flashes a window up and away, short enough that a long one shows at once
// that it can be cancelled.
constexpr std::chrono::milliseconds kPictureReadWindowDelay {1000};

class CPictureReadProgress : public CProgressDisplay {
public:
    // Attaches itself as the progress display; its window is to be shown over pOwner's
    // top-level window.
    explicit CPictureReadProgress(CWnd* pOwner);
    // Closes the window and detaches itself.
    ~CPictureReadProgress() override;
    CPictureReadProgress(const CPictureReadProgress&) = delete;
    CPictureReadProgress& operator=(const CPictureReadProgress&) = delete;

    // The files of the pictures left unread by a Cancel, each once, in the order read.
    const std::vector<CString>& GetCancelledFiles() const { return m_cancelledFiles; }
    // Detaches the display (closing its window), then tells the user in one message which
    // pictures a Cancel left unread; nothing when none was.
    void ReportCancelled();

    void OnProgressOpen() override;
    void OnProgressText(const CString& strText) override;
    void OnProgressPos(int nPermille) override;
    void OnProgressClose() override;
    BOOL IsCancelRequested() override;

private:
    // Opens the window once the read has run for the delay.
    void ShowWhenDue();
    void NoteCancelled();
    void Detach();

    CWnd* m_pOwner;
    std::unique_ptr<CPictureReadDlg> m_pWindow;
    std::chrono::steady_clock::time_point m_start;
    CString m_strFile;
    int m_nPermille = 0;
    BOOL m_bCancelled = FALSE;
    bool m_bAttached = true;
    // A window that could not be made is not tried again: the reads run without it.
    bool m_bWindowFailed = false;
    // Set while the window delivers what is pending, so that a read started from there (a
    // repaint) does not deliver again inside it.
    bool m_bDelivering = false;
    std::vector<CString> m_cancelledFiles;
};
