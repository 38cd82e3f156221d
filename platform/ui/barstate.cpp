/*
 * Moves a frame's bar layout between memory and the application profile. A summary section holds
 * the number of records and each record has a numbered section of its own. Loading reads the count
 * first and then tries that many records; saving writes the records first and the count last. The
 * records belong to the state object, and lookups hand out plain pointers into it.
 */
#include "platform/ui/barstate.h"

#include "platform/core/profile.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDockState, CObject)

namespace {

// More records than any frame has bars means a damaged profile; the rest is ignored.
constexpr int kMaxRecords = 256;
constexpr UINT kMaxBarsInDock = 256;

CString SummarySection(LPCTSTR lpszProfileName)
{
    CString str;
    str.Format("%s-Summary", lpszProfileName);
    return str;
}

CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString str;
    str.Format("%s-Bar%d", lpszProfileName, nIndex);
    return str;
}

int ReadInt(const CString& strSection, LPCTSTR lpszEntry, int nDefault)
{
    return static_cast<int>(platform::AppProfile().GetProfileInt(strSection, lpszEntry, nDefault));
}

bool WriteInt(const CString& strSection, LPCTSTR lpszEntry, int nValue)
{
    return platform::AppProfile().WriteProfileInt(strSection, lpszEntry, nValue) != FALSE;
}

} // namespace

// An id of 0 marks a section without a record, and the other members then keep their values.
// Entries missing from a real record fall back to the same values the members start with.
BOOL CControlBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex)
{
    const CString strSection = BarSection(lpszProfileName, nIndex);
    m_nBarID = static_cast<UINT>(ReadInt(strSection, "BarID", 0));
    if (m_nBarID == 0)
        return FALSE;
    m_bVisible = ReadInt(strSection, "Visible", TRUE) != 0;
    m_bHorz = ReadInt(strSection, "Horz", TRUE) != 0;
    m_bFloating = ReadInt(strSection, "Floating", FALSE) != 0;
    m_pointPos = CPoint(ReadInt(strSection, "XPos", 0), ReadInt(strSection, "YPos", 0));
    m_nMRUWidth = static_cast<UINT>(ReadInt(strSection, "MRUWidth", 32767));
    m_bDocking = ReadInt(strSection, "Docking", FALSE) != 0;
    m_uMRUDockID = static_cast<UINT>(ReadInt(strSection, "MRUDockID", 0));
    m_dwMRUFloatStyle = static_cast<DWORD>(ReadInt(strSection, "MRUFloatStyle", 0));
    // A negative stored count becomes a huge unsigned number in the cast, so it is cut to 256 like
    // any other oversized one.
    const UINT nBars = std::min(static_cast<UINT>(ReadInt(strSection, "Bars", 0)), kMaxBarsInDock);
    // The flag has no entry of its own in the profile; a positive count implies it.
    m_bDockBar = nBars > 0;
    m_arrBarID.clear();
    for (UINT i = 0; i < nBars; ++i) {
        CString strKey;
        strKey.Format("Bar#%u", i);
        // A missing entry reads as 0, which is the end-of-row mark.
        m_arrBarID.push_back(static_cast<UINT>(ReadInt(strSection, strKey, 0)));
    }
    return TRUE;
}

BOOL CControlBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex) const
{
    const CString strSection = BarSection(lpszProfileName, nIndex);
    // The record is written whole: what an older layout left in the section goes first.
    platform::AppProfile().WriteProfileString(strSection, nullptr, nullptr);
    bool bOk = WriteInt(strSection, "BarID", static_cast<int>(m_nBarID));
    // The write stands left of && so that it runs even after an earlier one failed; bOk only
    // remembers the failure.
    bOk = WriteInt(strSection, "Visible", m_bVisible ? 1 : 0) && bOk;
    bOk = WriteInt(strSection, "Horz", m_bHorz ? 1 : 0) && bOk;
    bOk = WriteInt(strSection, "Floating", m_bFloating ? 1 : 0) && bOk;
    bOk = WriteInt(strSection, "XPos", m_pointPos.x) && bOk;
    bOk = WriteInt(strSection, "YPos", m_pointPos.y) && bOk;
    bOk = WriteInt(strSection, "MRUWidth", static_cast<int>(m_nMRUWidth)) && bOk;
    bOk = WriteInt(strSection, "Docking", m_bDocking ? 1 : 0) && bOk;
    bOk = WriteInt(strSection, "MRUDockID", static_cast<int>(m_uMRUDockID)) && bOk;
    bOk = WriteInt(strSection, "MRUFloatStyle", static_cast<int>(m_dwMRUFloatStyle)) && bOk;
    if (m_bDockBar) {
        // Only dock bars write a count. The section was emptied above, so any other record reads
        // back as 0 bars.
        bOk = WriteInt(strSection, "Bars", static_cast<int>(m_arrBarID.size())) && bOk;
        for (size_t i = 0; i < m_arrBarID.size(); ++i) {
            CString strKey;
            strKey.Format("Bar#%u", static_cast<unsigned>(i));
            bOk = WriteInt(strSection, strKey, static_cast<int>(m_arrBarID[i])) && bOk;
        }
    }
    return bOk ? TRUE : FALSE;
}

CDockState::~CDockState() = default;

void CDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    // A stored -5 gives 0 records and a stored 1000 gives 256.
    const int nBars = std::clamp(ReadInt(SummarySection(lpszProfileName), "Bars", 0), 0, kMaxRecords);
    for (int i = 0; i < nBars; ++i) {
        auto pInfo = std::make_unique<CControlBarInfo>();
        // A section without a bar id is passed over, so a record's position in the vector can be
        // lower than its section number.
        if (pInfo->LoadState(lpszProfileName, i))
            m_arrBarInfo.push_back(std::move(pInfo));
    }
}

void CDockState::SaveState(LPCTSTR lpszProfileName) const
{
    const CString strSummary = SummarySection(lpszProfileName);
    // Records of a layout with more bars than this one would otherwise linger.
    const int nOld = std::clamp(ReadInt(strSummary, "Bars", 0), 0, kMaxRecords);
    // With 5 records stored and 3 now, sections 3 and 4 are deleted. This needs the old count, so
    // it comes before the summary is rewritten.
    for (int i = static_cast<int>(m_arrBarInfo.size()); i < nOld; ++i)
        platform::AppProfile().WriteProfileString(BarSection(lpszProfileName, i), nullptr, nullptr);
    for (size_t i = 0; i < m_arrBarInfo.size(); ++i)
        m_arrBarInfo[i]->SaveState(lpszProfileName, static_cast<int>(i));
    WriteInt(strSummary, "Bars", static_cast<int>(m_arrBarInfo.size()));
}

void CDockState::Clear()
{
    m_arrBarInfo.clear();
}

// The first match wins if an id occurs twice. The state keeps ownership, so the pointer ends with
// the next Clear or LoadState.
CControlBarInfo* CDockState::Find(UINT nBarID) const
{
    for (const auto& pInfo : m_arrBarInfo) {
        if (pInfo->m_nBarID == nBarID)
            return pInfo.get();
    }
    return nullptr;
}
