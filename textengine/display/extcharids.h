// The palette's resource ids: its texts, its menu and the ids of its entry controls.
#pragma once

#include "platform/core/types.h"

// The menu of character sets, found by name.
constexpr UINT IDR_EXTCHAR_MENU = 150;
constexpr const char* EXTCHAR_MENUNAME = "KEYMENU";

// Texts.
constexpr UINT IDS_EXTCHAR_CAPTION = 400;
constexpr UINT IDS_EXTNUM_CHARS = 700;
constexpr UINT IDS_EXTNUM_NUMBER = 701;
constexpr UINT IDS_EXTNUM_TRADITIONAL = 702;
constexpr UINT IDS_EXTNUM_SIMPLIFIED = 703;
constexpr UINT IDS_EXTNUM_SHINIANSA = 704;
constexpr UINT IDS_EXTCHAR_SEND = 705;
constexpr UINT IDS_EXTNUM_RESULT = 706;
constexpr UINT IDS_EXTMARK_MAIN = 707;
constexpr UINT IDS_EXTMARK_ADDED = 708;
constexpr UINT IDS_EXTMARK_OFFSET = 709;
constexpr UINT IDS_EXTMARK_DISTANCE = 710;
constexpr UINT IDS_EXTNUM_BOLD = 734;

// The numeral sets' controls.
constexpr UINT IDC_EXTNUM_NUMBER = 300;
constexpr UINT IDC_EXTNUM_SEND = 301;
constexpr UINT IDC_EXTNUM_TYPE = 302;
constexpr UINT IDC_EXTNUM_RESULT = 303;
constexpr UINT IDC_EXTNUM_TYPENAME = 304;
constexpr UINT IDC_EXTNUM_SHINIANSA = 305;
constexpr UINT IDC_EXTNUM_BOLD = 306;

// The added-mark set's controls.
constexpr UINT IDC_EXTMARK_MAIN = 400;
constexpr UINT IDC_EXTMARK_ADDED = 401;
constexpr UINT IDC_EXTMARK_OFFSET = 402;
constexpr UINT IDC_EXTMARK_DISTANCE = 403;
constexpr UINT IDC_EXTMARK_SEND = 404;
constexpr UINT IDC_EXTMARK_POSITION = 405;
constexpr UINT IDC_EXTMARK_MAINLABEL = 406;
constexpr UINT IDC_EXTMARK_ADDEDLABEL = 407;
constexpr UINT IDC_EXTMARK_OFFSETLABEL = 408;
constexpr UINT IDC_EXTMARK_DISTANCELABEL = 411;
