// The templates of the font dialog (full, size-only, font-only) and of the font variant and
// font attribute dialogs, with their control ids. Registered on first use of a dialog entry.
#pragma once

#include "platform/core/types.h"

// Templates.
constexpr UINT IDD_FONT = 30150;
constexpr UINT IDD_FONTSIZE = 30151;
constexpr UINT IDD_FONTSTYLE = 30152;
constexpr UINT IDD_FONTVAR = 30153;
constexpr UINT IDD_FONTATT = 30154;

// The font dialog.
constexpr int IDC_FONT_NUMBER = 100;       // font-number field
constexpr int IDC_FONT_VARIANT = 101;      // opens the variant dialog
constexpr int IDC_FONT_ATTRIB = 102;       // opens the attribute dialog
constexpr int IDC_FONT_BOTHSIZES = 103;    // radio: list and spins set both sizes
constexpr int IDC_FONT_XSIZEONLY = 104;    // radio: the horizontal size
constexpr int IDC_FONT_YSIZEONLY = 105;    // radio: the vertical size
constexpr int IDC_FONT_SIZELIST = 106;
constexpr int IDC_FONT_STYLELIST = 107;    // fonts of the current library
constexpr int IDC_FONT_TYPELIST = 108;     // font libraries, owner-drawn
constexpr int IDC_FONT_XSIZE = 109;
constexpr int IDC_FONT_YSIZE = 110;
constexpr int IDC_FONT_TRADITIONAL = 111;
constexpr int IDC_FONT_XSPIN = 112;
constexpr int IDC_FONT_YSPIN = 113;
constexpr int IDC_FONT_MATCH = 114;        // Chinese and Latin fonts matched
constexpr int IDC_FONT_UNIT = 483;
constexpr int IDC_FONT_MATCHLABEL = 1005;
constexpr int IDC_FONT_SAMPLE = 1007;      // a sample frame (no template of ours has one)

// The font variant dialog.
constexpr int IDC_VAR_MESH = 210;
constexpr int IDC_VAR_HOLLOWBORDER = 211;
constexpr int IDC_VAR_SLANTANGLE = 212;
constexpr int IDC_VAR_SLANTLEFT = 213;
constexpr int IDC_VAR_SLANTRIGHT = 214;
constexpr int IDC_VAR_WEIGHTLEVEL = 215;
constexpr int IDC_VAR_THICKER = 216;
constexpr int IDC_VAR_THINNER = 217;
constexpr int IDC_VAR_OUTLINEBORDER = 218;
constexpr int IDC_VAR_OUTLINEWIDTH = 221;
constexpr int IDC_VAR_3DBORDER = 222;
constexpr int IDC_VAR_3DWIDTH = 223;
constexpr int IDC_VAR_ROTATEANGLE = 224;
constexpr int IDC_VAR_HOLLOW = 225;
constexpr int IDC_VAR_OUTLINE = 226;
constexpr int IDC_VAR_3D = 227;
constexpr int IDC_VAR_SLANT = 228;
constexpr int IDC_VAR_ROTATE = 229;
constexpr int IDC_VAR_WEIGHT = 230;
constexpr int IDC_VAR_DIRFIRST = 232;      // 232 right-down, 233 left-down, 234 right-up, 235 left-up
constexpr int IDC_VAR_DIRLAST = 235;
constexpr int IDC_VAR_BORDERTHICKNESS = 236;
constexpr int IDC_VAR_GRADIENT = 237;
constexpr int IDC_VAR_3DCOLOR1 = 239;
constexpr int IDC_VAR_3DCOLOR2 = 240;
constexpr int IDC_VAR_3DCOLOR3 = 241;
constexpr int IDC_VAR_DOUBLESHADOW = 242;
constexpr int IDC_VAR_OUTLINECOLOR2 = 243;
constexpr int IDC_VAR_OUTLINECOLOR1 = 244;
constexpr int IDC_VAR_3DUNIT = 517;
constexpr int IDC_VAR_OUTLINEUNIT = 518;
constexpr int IDC_VAR_THICKNESSUNIT = 519;
constexpr int IDC_VAR_UNITLIST = 1000;
constexpr int IDC_VAR_MESHTYPE = 1004;

// The font attribute dialog.
constexpr int IDC_ATT_EDGEDISTANCE = 480;
constexpr int IDC_ATT_FANCY = 481;
constexpr int IDC_ATT_SHADE = 482;
constexpr int IDC_ATT_UNITNAME = 483;

// Registers the five templates (once).
void RegisterFontDialogTemplates();
