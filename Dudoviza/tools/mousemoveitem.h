// CMouseMoveItem: a figure the view or a tool stretches with the mouse while a shape is being
// dragged out. It lives in client pixels, never touches the document and draws itself with
// the DC's current pen in whatever inverting mode its owner has set, so that drawing it a
// second time takes it off the screen: the owner draws (erases), moves its points and draws
// again.
//
// Some figures read the Shift and Ctrl state of their owner while they draw (a square, a box
// centred on the press point); the owner answers through CModifierKeys.
#pragma once

#include "platform/core/types.h"

class CDC;

// The Shift and Ctrl state a figure follows: the view's for its own figures, a tool's for the
// polygon and spiral.
class CModifierKeys {
public:
    virtual BOOL IsShiftHeld() const = 0;
    virtual BOOL IsCtrlHeld() const = 0;

protected:
    ~CModifierKeys() = default;
};

class CMouseMoveItem {
public:
    // pOwner may be null: the figure then sees neither key held.
    explicit CMouseMoveItem(const CModifierKeys* pOwner) : m_pOwner(pOwner) {}
    virtual ~CMouseMoveItem() = default;
    CMouseMoveItem(const CMouseMoveItem&) = delete;
    CMouseMoveItem& operator=(const CMouseMoveItem&) = delete;

    // Draws the figure once; the base draws nothing.
    virtual void Draw(CDC* pDC);

    const CModifierKeys* GetOwner() const { return m_pOwner; }
    BOOL IsShift() const { return m_pOwner != nullptr && m_pOwner->IsShiftHeld(); }
    BOOL IsCtrl() const { return m_pOwner != nullptr && m_pOwner->IsCtrlHeld(); }

    // Set until the owner has placed the figure: a hidden figure draws nothing, so erasing it
    // before its first placement is harmless.
    int m_bHidden = 1;

protected:
    const CModifierKeys* m_pOwner;
};

