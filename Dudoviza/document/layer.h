// CLayer: one layer of a drawing: its id, its items, its name and its switches (visible,
// locked, written to PostScript). Destroying a layer deletes its items.
#pragma once

#include "Dudoviza/document/graphes.h"
#include "outside/general/colorstruct.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CAllLayer;
class CDC;
class CItemView;

// Longest layer name, in bytes of its stored text.
constexpr size_t kMaxLayerName = 254;

class CLayer : public CObject {
    DECLARE_SERIAL(CLayer)
public:
    explicit CLayer(LPCTSTR lpszName = "");
    ~CLayer() override = default;
    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    // The items, then the name and the visible, locked and output switches. Ids are given by
    // the drawing after loading.
    void Serialize(CArchive& ar) override;

    // The items, when the layer is visible.
    void Draw(CDC* pDC, CItemView* pView);

    // Names longer than kMaxLayerName bytes are cut, between characters.
    void SetName(LPCTSTR lpszName);
    LPCTSTR GetName() const { return m_szName; }

    void SetVisible(int bVisible) { m_bVisible = bVisible; }
    void SetLocked(int bLocked) { m_bLocked = bLocked; }
    void SetOutputable(int bOutput) { m_bOutput = bOutput; }
    int IsVisible() const { return m_bVisible; }
    int IsLocked() const { return m_bLocked; }
    int IsOutput() const { return m_bOutput; }
    void SetUseLayerColor(int bUse) { m_bUseLayerColor = bUse; }
    int GetUseLayerColor() const { return m_bUseLayerColor; }
    COLORSTRUCT* GetColor() { return &m_Color; }

    int m_nID = 0;
    CGraphes m_Graphes;
    char m_szName[256] = {};
    // Shown in the layer manager; not stored.
    COLORSTRUCT m_Color;
    // "Using layer's color to show objects"; not stored.
    int m_bUseLayerColor = 0;
    int m_bLocked = 0;
    int m_bVisible = 1;
    int m_bOutput = 1;
    CAllLayer* m_pOwner = nullptr;
};
