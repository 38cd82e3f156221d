#include "Dudoviza/export/bitmapexport.h"

#include "Dudoviza/export/bitmapfile.h"
#include "platform/core/file.h"
#include "platform/ui/msgbox.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The file being written beside the chosen one; removed unless it was renamed into place.
class CBesideFile {
public:
    explicit CBesideFile(const std::string& strTarget)
        : m_strTarget(strTarget), m_strTemp(strTarget + ".vellumet-" + std::to_string(::getpid()) + ".part")
    {
    }
    ~CBesideFile()
    {
        if (m_file.m_hFile != CFile::hFileNull)
            m_file.Abort();
        if (!m_bCommitted) {
            std::error_code ec;
            std::filesystem::remove(m_strTemp, ec);
        }
    }
    CBesideFile(const CBesideFile&) = delete;
    CBesideFile& operator=(const CBesideFile&) = delete;

    BOOL Open() { return m_file.Open(m_strTemp.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary); }
    CFile* File() { return &m_file; }
    BOOL Commit()
    {
        m_file.Close();
        std::error_code ec;
        std::filesystem::rename(m_strTemp, m_strTarget, ec);
        m_bCommitted = !ec;
        return m_bCommitted;
    }

private:
    std::string m_strTarget;
    std::string m_strTemp;
    CBufferedFile m_file;
    BOOL m_bCommitted = FALSE;
};

void ShowCannotWrite(LPCTSTR lpszPath)
{
    CString strText = "Cannot write the file ";
    strText += lpszPath;
    AfxMessageBox(strText, MB_ICONSTOP);
}

} // namespace

BOOL ExportBitmapFile(LPCTSTR lpszPath, UINT nResolution, const CFRect& rcArea, CAllLayer* pAll,
                      COLORREF crBackground)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    CBesideFile output(lpszPath);
    if (!output.Open()) {
        ShowCannotWrite(lpszPath);
        return FALSE;
    }
    CFRect area = rcArea;
    COLORREF background = crBackground;
    try {
        if (!WriteBitmapFile(nResolution, &area, pAll, output.File(), &background))
            return FALSE;
        if (output.Commit())
            return TRUE;
    } catch (CFileException* e) {
        e->Delete();
    }
    ShowCannotWrite(lpszPath);
    return FALSE;
}
