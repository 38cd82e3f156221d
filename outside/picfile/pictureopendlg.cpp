/*
 * Runs the file chooser for picture imports with one extra check box and hands back the path and
 * the box's state. The constructor registers the options template before the dialog names it,
 * OnInitDialog copies m_bPlace into the box, and OnFileNameOK copies the box back, so
 * ChoosePictureFile can read the member once DoModal has returned.
 */
#include "outside/picfile/pictureopendlg.h"

#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// The kinds the Import command takes, first all of them together.
constexpr const char* kPictureFilter =
    "All importable files|*.tif;*.tiff;*.jpg;*.jpe;*.jpeg;*.tga;*.bmp;*.rle;*.awd;*.eps;*.ps;*.txt|"
    "TIFF (*.tif)|*.tif;*.tiff|JPEG (*.jpg)|*.jpg;*.jpe;*.jpeg|Targa (*.tga)|*.tga|"
    "Bitmap (*.bmp, *.rle)|*.bmp;*.rle|EPS (*.eps)|*.eps|PostScript (*.ps)|*.ps|Text (*.txt)|*.txt||";

// In an Explorer-style file dialog the static control with the ID stc32 marks where the standard
// chooser controls go.
const DLGITEMDEF kPictureOpenItems[] = {
    {.nID = stc32, .kind = DlgItemKind::Static},
    {.nID = IDC_PICTURE_PLACE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Place EPS as object",
     .pszChinese = "EPS作为对象放置", .dwStyle = WS_TABSTOP},
};

const DLGTEMPLATEDEF kPictureOpenTemplates[] = {
    {.nID = kIdPictureOpenOptions, .pszEnglish = "", .pItems = kPictureOpenItems,
     .nItems = std::size(kPictureOpenItems)},
};

void RegisterPictureOpenTemplate()
{
    // The local static runs the lambda on the first call only, so opening the dialog again does
    // not register the template twice.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kPictureOpenTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CPictureOpenDlg::CPictureOpenDlg(CWnd* pParent)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLETEMPLATE,
                  kPictureFilter, pParent)
{
    RegisterPictureOpenTemplate();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kIdPictureOpenOptions);
}

BOOL CPictureOpenDlg::OnInitDialog()
{
    const BOOL bResult = CFileDialog::OnInitDialog();
    CheckDlgButton(IDC_PICTURE_PLACE, m_bPlace ? BST_CHECKED : BST_UNCHECKED);
    return bResult;
}

BOOL CPictureOpenDlg::OnFileNameOK()
{
    m_bPlace = IsDlgButtonChecked(IDC_PICTURE_PLACE) == BST_CHECKED;
    return CFileDialog::OnFileNameOK();
}

CString PictureFileFilter()
{
    return kPictureFilter;
}

CString ChoosePictureFile(BOOL* pbPlace, CWnd* pParent)
{
    CPictureOpenDlg dlg(pParent);
    const bool bChosen = dlg.DoModal() == IDOK;
    // This runs after a cancel too, so a caller must tell a cancel by the empty path.
    if (pbPlace != nullptr)
        *pbPlace = dlg.m_bPlace;
    return bChosen ? dlg.GetPathName() : CString();
}
