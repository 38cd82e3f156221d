// The bar layout of a frame as stored in the application profile: for each bar whether it is
// shown, where it floats or which dock bar holds it, and the order of the bars in each dock
// bar's rows. Sections "<name>-Summary" (the number of bars) and "<name>-Bar<n>".
//
// A stored layout is applied only to bars that exist: a bar id or dock bar id the frame does
// not have is skipped, so an old or damaged profile never breaks the frame.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

#include <memory>
#include <vector>

class CControlBar;

class CControlBarInfo {
public:
    UINT m_nBarID = 0;        // the bar's window id
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bDockBar = FALSE;  // the record of a dock bar: m_arrBarID lists its bars
    CPoint m_pointPos;        // floating: the screen position; docked: within its dock bar
    UINT m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;  // the bar may dock
    UINT m_uMRUDockID = 0;    // the dock bar it was last docked on
    DWORD m_dwMRUFloatStyle = 0;
    // A dock bar's bars in order; 0 ends a row.
    std::vector<UINT> m_arrBarID;
    CControlBar* m_pBar = nullptr; // the bar, while the layout is applied

    // Reads "<name>-Bar<n>"; FALSE when the section has no bar id.
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex);
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex) const;
};

class CDockState : public CObject {
    DECLARE_DYNAMIC(CDockState)
public:
    CDockState() = default;
    ~CDockState() override;

    std::vector<std::unique_ptr<CControlBarInfo>> m_arrBarInfo;

    void LoadState(LPCTSTR lpszProfileName);
    void SaveState(LPCTSTR lpszProfileName) const;
    void Clear();
    DWORD GetVersion() const { return 1; }
    // The record of a bar id, or null.
    CControlBarInfo* Find(UINT nBarID) const;
};
