// COrvantaView: the Import command's file choice, linked pictures and placed EPS files.
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/ui/filedialog.h"

namespace {

constexpr char kImportFilter[] =
    "Importable files|*.bmp;*.rle;*.jpg;*.jpe;*.tif;*.tga;*.awd;*.eps;*.ps;*.txt|All files|*||";

} // namespace

CString COrvantaView::ChooseImportFile(BOOL* pbPlace)
{
    *pbPlace = FALSE;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kImportFilter, this);
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

void COrvantaView::ImportPicture(const CString&, int)
{
}

void COrvantaView::PlaceEps(const CString&)
{
}
