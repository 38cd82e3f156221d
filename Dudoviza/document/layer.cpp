/*
 * Keeps a layer's name and flags beside its item list, and stores, loads and draws them together.
 */
#include "Dudoviza/document/layer.h"

#include "platform/core/archive.h"
#include "platform/core/cstring.h"

#include <cstring>

IMPLEMENT_SERIAL(CLayer, CObject, 1)

CLayer::CLayer(LPCTSTR lpszName)
{
    // The list answers GetLayer from this back link.
    m_Graphes.m_pLayer = this;
    SetName(lpszName);
}

void CLayer::SetName(LPCTSTR lpszName)
{
    if (lpszName == nullptr)
        lpszName = "";
    size_t n = std::strlen(lpszName);
    if (n > kMaxLayerName) {
        // Backing up starts at the first byte left out, so a character that fits exactly is kept.
        n = kMaxLayerName;
        // Text is UTF-8: back up to the first byte of the character that would be cut.
        while (n > 0 && (static_cast<unsigned char>(lpszName[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(m_szName, lpszName, n);
    m_szName[n] = '\0';
}

void CLayer::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    // Items come before the name and flags; both branches must keep this order.
    m_Graphes.Serialize(ar);
    if (ar.IsStoring()) {
        ar << CString(m_szName);
        ar << m_bVisible << m_bLocked << m_bOutput;
    } else {
        CString name;
        ar >> name;
        SetName(name);
        ar >> m_bVisible >> m_bLocked >> m_bOutput;
    }
}

void CLayer::Draw(CDC* pDC, CItemView* pView)
{
    if (m_bVisible == 1)
        m_Graphes.Draw(pDC, pView);
}
