#include "outside/picfile/pictureopendlg.h"

CString ChoosePictureFile(BOOL* pbPlace, CWnd* /*pParent*/)
{
    if (pbPlace != nullptr)
        *pbPlace = TRUE;
    return CString();
}

CString PictureFileFilter()
{
    return CString();
}
