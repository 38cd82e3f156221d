// CPaletteBar: the tool palette, a tool bar laid out in columns. Its first fourteen buttons
// are the drawing tools, a radio group. A double click on the Modifier shows the Node Editor
// panel; on the rectangle, polygon, spiral or freehand tool it opens the tools' settings.
#pragma once

#include "platform/ui/toolbar.h"

class CPaletteBar : public CToolBar {
    DECLARE_DYNAMIC(CPaletteBar)
public:
    CPaletteBar();
    ~CPaletteBar() override;

    // Lays the buttons out in n columns: every button whose number (from 1) is a multiple of
    // n ends a row.
    void SetColumns(UINT nColumns);
    UINT GetColumns() const { return m_nColumns; }

    void OnLButtonDblClk(UINT nFlags, CPoint point) override;

    UINT m_nColumns;
};
