// FOR THE WINDOW LAYER ONLY (Qt types): where a frame's widget takes a menu bar.
//
// A menu bar sits in a strip at the top of the frame's widget, outside the area the frame
// lays out its bars and view in (CFrameWnd::GetLayoutArea), as a menu bar sits outside
// the client area on Windows.
#pragma once

class CWnd;
class QWidget;

namespace platform {

// Puts pMenuBar (null: takes the menu bar away) at the top of the frame's widget, across
// its width, and lays the frame out again. The frame's widget owns the menu bar widget.
void AttachMenuBarWidget(CWnd* pFrame, QWidget* pMenuBar);
// The menu bar widget attached to the frame, or null.
QWidget* AttachedMenuBarWidget(const CWnd* pFrame);
// The height of the strip the menu bar takes (0 without one).
int MenuBarHeight(const CWnd* pFrame);

} // namespace platform

namespace platform {
// Gives the frame the menu nIDResource when one is registered (defined beside the menus).
void LoadFrameMenu(CWnd* pFrame, UINT nIDResource);
} // namespace platform
