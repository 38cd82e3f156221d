// CLoadBlockTool: places a block file. The Load a Block command checks the file, keeps its
// path and bounds here and makes this tool current; the tool shows the block's bounds under
// the pointer and, on the click, reads the block and adds it centred on the snapped point.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/tools/drawtool.h"
#include "platform/core/cstring.h"

class CLoadBlockTool : public CDrawTool {
public:
    CLoadBlockTool();

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point) override;

    // The block's bounds as its file stores them, and the file's path.
    static CFRect s_rcBlock;
    static CString s_szBlockFile;

private:
    // The block's bounds as a focus rectangle centred on a client point; drawing it again
    // at the same point erases it.
    static void DrawBlockFrame(CToolView* pView, const CPoint& centre);
};

// The texts the block commands and the tool show.
extern const char kCannotOpenFile[];
extern const char kNotBlockFile[];
