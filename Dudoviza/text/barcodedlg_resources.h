// The barcode dialogs' resources: the templates of the barcode dialog and of its advanced
// options dialog, their control ids and the texts of their messages.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The templates.
constexpr UINT IDD_BARCODE = 1616;
constexpr UINT IDD_BARCODEADVANCE = 10095;

// The barcode dialog.
constexpr int IDC_BARCODE_TYPE = 1000;
constexpr int IDC_BARCODE_TYPELABEL = 1004;
constexpr int IDC_BARCODE_DATA = 1008;
constexpr int IDC_BARCODE_DATALABEL = 1010;
constexpr int IDC_BARCODE_BACKGROUND = 1014;
constexpr int IDC_BARCODE_FORELABEL = 1018;
constexpr int IDC_BARCODE_BACKLABEL = 1022;
constexpr int IDC_BARCODE_FORECOLOR = 1026;
constexpr int IDC_BARCODE_BACKCOLOR = 1028;
constexpr int IDC_BARCODE_MARGINLEFT = 1038;
constexpr int IDC_BARCODE_MARGINRIGHT = 1058;
constexpr int IDC_BARCODE_MARGINTOP = 1066;
constexpr int IDC_BARCODE_MARGINBOTTOM = 1074;
constexpr int IDC_BARCODE_DATALENGTH = 1086;
constexpr int IDC_BARCODE_CHECKLABEL = 1090;
constexpr int IDC_BARCODE_CHECKDIGIT = 1092;
constexpr int IDC_BARCODE_FONT = 11081;
constexpr int IDC_BARCODE_PREVIEW = 11083;
constexpr int IDC_BARCODE_CHECKOPTION = 11084;
constexpr int IDC_BARCODE_RATIO = 11085;
constexpr int IDC_BARCODE_ADDMARK = 11086;
constexpr int IDC_BARCODE_RATIOLABEL = 11087;
constexpr int IDC_BARCODE_STARTCODES = 11092;
constexpr int IDC_BARCODE_DATACODES = 11093;
constexpr int IDC_BARCODE_STARTLABEL = 11094;
constexpr int IDC_BARCODE_DATACODESLABEL = 11095;
constexpr int IDC_BARCODE_PREVIEWSCROLL = 11096;
constexpr int IDC_BARCODE_CODABARSTART = 11100;
constexpr int IDC_BARCODE_CODABARSTOP = 11101;
constexpr int IDC_BARCODE_READABLE = 11241;
constexpr int IDC_BARCODE_CODABARSTOPLABEL = 11242;
constexpr int IDC_BARCODE_CODABARSTARTLABEL = 11243;
constexpr int IDC_BARCODE_SCALELABEL = 11248;
constexpr int IDC_BARCODE_SCALE = 11249;
constexpr int IDC_BARCODE_REDUCELABEL = 11250;
constexpr int IDC_BARCODE_REDUCE = 11251;
constexpr int IDC_BARCODE_REDUCEUNIT = 11252;
constexpr int IDC_BARCODE_SCALESPIN = 11253;
constexpr int IDC_BARCODE_REDUCESPIN = 11255;
constexpr int IDC_BARCODE_ADDONLABEL = 11287;
constexpr int IDC_BARCODE_ADDON = 11288;
constexpr int IDC_BARCODE_ADVANCE = 11289;
constexpr int IDC_BARCODE_FONTLABEL = 11290;
constexpr int IDC_BARCODE_ISBNLABEL = 11291;
constexpr int IDC_BARCODE_ISSNLABEL = 11293;
constexpr int IDC_BARCODE_ISBN = 11297;
constexpr int IDC_BARCODE_ISSN = 11298;
constexpr int IDC_BARCODE_ISBNLINE = 11300;
constexpr int IDC_BARCODE_ISBNCHECK = 11301;
constexpr int IDC_BARCODE_ISSNLINE = 11302;

// The advanced options dialog.
constexpr int IDC_BARCODEADV_RESOLUTIONLABEL = 1488;
constexpr int IDC_BARCODEADV_RESOLUTION = 1490;
constexpr int IDC_BARCODEADV_REDUCELINESLABEL = 1492;
constexpr int IDC_BARCODEADV_REDUCELINES = 1494;
constexpr int IDC_BARCODEADV_NEGATIVE = 11256;
constexpr int IDC_BARCODEADV_TITLE = 11257;
constexpr int IDC_BARCODEADV_SUPERSCRIPT = 11258;
constexpr int IDC_BARCODEADV_LABELLABEL = 11263;
constexpr int IDC_BARCODEADV_LABEL = 11264;

// The messages of the barcode dialog.
constexpr UINT IDS_BARCODE_BADOPTION = 61479;
constexpr UINT IDS_BARCODE_BADLENGTH = 61480;
constexpr UINT IDS_BARCODE_BADCHARS = 61481;
constexpr UINT IDS_BARCODE_MISMATCH = 61482;

// Registers the two templates and the messages (once); the dialogs do it when made.
void RegisterBarcodeDialogs();
// A message of the barcode dialog in the current language.
CString BarcodeDialogText(UINT nID);
