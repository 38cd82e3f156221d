// The resources of the layer manager and the layer properties dialog: the panel's template,
// its menu texts and prompt, the state pictures of a layer (also shown beside the dialog's
// check boxes), the menu button's picture and the two cursors of the layer pick. Registered
// on first use by the panel and the dialog (a second call does nothing).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The panel's template and controls.
constexpr UINT IDD_LAYER_MANAGER = 10030;
constexpr UINT IDC_LAYER_CURRENT_NAME = 11063;
constexpr UINT IDC_LAYER_MENU_BUTTON = 11064;
constexpr UINT IDC_LAYER_LIST = 11065;

// The pictures of a layer's state, 14 x 14 pixels.
constexpr UINT IDB_LAYER_LOCKED = 223;
constexpr UINT IDB_LAYER_UNLOCKED = 225;
constexpr UINT IDB_LAYER_VISIBLE = 226;
constexpr UINT IDB_LAYER_HIDDEN = 229;
constexpr UINT IDB_LAYER_NO_OUTPUT = 230;
constexpr UINT IDB_LAYER_OUTPUT = 233;
// The current-layer marker. Bitmaps are registered by number, so the marker has one of
// its own.
constexpr UINT IDB_LAYER_CURRENT = 10099;
// The down arrow of the panel's menu button.
constexpr UINT IDB_LAYER_MENU_BUTTON = 10032;
constexpr int kLayerImageSize = 14;

// The cursors while a layer is picked for the selected objects.
constexpr UINT IDC_CURSOR_LAYER_MOVE = 10034;
constexpr UINT IDC_CURSOR_LAYER_COPY = 10035;

// The panel's menu commands.
constexpr UINT ID_LAYER_CREATE = 40514;
constexpr UINT ID_LAYER_DELETE = 40515;
constexpr UINT ID_LAYER_SETTINGS = 40516;
constexpr UINT ID_LAYER_MOVE_TO = 40517;
constexpr UINT ID_LAYER_COPY_TO = 40518;
// Editing across layers: a command with a text but no menu item.
constexpr UINT ID_LAYER_CROSS_EDIT = 40519;

// The strings.
constexpr UINT IDS_LAYER_CREATE = 60575;
constexpr UINT IDS_LAYER_DELETE = 60576;
constexpr UINT IDS_LAYER_SETTINGS = 60577;
constexpr UINT IDS_LAYER_MOVE_TO = 60578;
constexpr UINT IDS_LAYER_COPY_TO = 60579;
constexpr UINT IDS_LAYER_CROSS_EDIT = 60580;
// Asked when a hidden or locked layer is picked.
constexpr UINT IDS_LAYER_NOT_EDITABLE = 60581;

void RegisterLayerManagerResources();
// A string of the layer manager's table in the current language.
CString LoadLayerManagerString(UINT nID);
// The picture of a flag: the first id when the flag is set, the second when not.
inline UINT LayerStateImage(int bFlag, UINT nIDSet, UINT nIDClear)
{
    return bFlag ? nIDSet : nIDClear;
}
