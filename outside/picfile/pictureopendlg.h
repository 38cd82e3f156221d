// The picture-open dialog: a file dialog over every importable kind, with a check box "Place
// as object" that says whether an EPS file is placed as it is or converted into drawing
// objects.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;

// The path chosen, empty when cancelled; *pbPlace receives the check box's state.
CString ChoosePictureFile(BOOL* pbPlace, CWnd* pParent = nullptr);
// The filter the dialog offers, in the "Name|patterns|...||" form.
CString PictureFileFilter();
