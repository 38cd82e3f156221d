#include "platform/ui/barstate.h"

IMPLEMENT_DYNAMIC(CDockState, CObject)

BOOL CControlBarInfo::LoadState(LPCTSTR, int) { return FALSE; }
BOOL CControlBarInfo::SaveState(LPCTSTR, int) const { return FALSE; }
CDockState::~CDockState() = default;
void CDockState::LoadState(LPCTSTR) {}
void CDockState::SaveState(LPCTSTR) const {}
void CDockState::Clear() { m_arrBarInfo.clear(); }
CControlBarInfo* CDockState::Find(UINT) const { return nullptr; }
