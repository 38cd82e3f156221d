/*
 * Sorts command-line arguments, one ParseParam call each, into a shell command, start flags and
 * file or printer names. Switches are matched whole, ignoring case, and unknown ones change
 * nothing. State carries over between calls, so the order of arguments matters.
 */
#include "platform/ui/commandlineinfo.h"

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL /*bLast*/)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
}

void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam)
{
    const CString strParam(pszParam);
    if (strParam.CompareNoCase("pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (strParam.CompareNoCase("p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (strParam.CompareNoCase("Unregister") == 0 || strParam.CompareNoCase("Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (strParam.CompareNoCase("dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (strParam.CompareNoCase("Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (strParam.CompareNoCase("Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam)
{
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
    } else if (m_nShellCommand == FilePrintTo) {
        // /pt <file> <printer> <driver> <port>
        if (m_nPrintToArgs == 0)
            m_strPrinterName = pszParam;
        else if (m_nPrintToArgs == 1)
            m_strDriverName = pszParam;
        else if (m_nPrintToArgs == 2)
            m_strPortName = pszParam;
        // Counts on past the port, so further arguments are dropped: after "/pt a.txt P D T", P, D
        // and T fill counts 0, 1 and 2.
        ++m_nPrintToArgs;
    }
    // Only an untouched FileNew becomes FileOpen, so an earlier /p or /dde survives the file name.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}
