// The picture-open dialog: a file dialog over every kind the Import command takes, with a
// check box "Place as object" below the chooser that says whether an EPS file is placed as
// it is (checked, the default) or converted into drawing objects.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/filedialog.h"

// The dialog's options template and its check box.
constexpr unsigned kIdPictureOpenOptions = 20917;
constexpr int IDC_PICTURE_PLACE = 20918;

class CPictureOpenDlg : public CFileDialog {
public:
    explicit CPictureOpenDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnFileNameOK() override;

    // The check box's state after OK.
    BOOL m_bPlace = TRUE;
};

// The path chosen, empty when cancelled; *pbPlace receives the check box's state.
CString ChoosePictureFile(BOOL* pbPlace, CWnd* pParent = nullptr);
// The filter the dialog offers, in the "Name|patterns|...||" form.
CString PictureFileFilter();
