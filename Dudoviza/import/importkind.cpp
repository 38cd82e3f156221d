#include "Dudoviza/import/importkind.h"

#include "outside/general/imagefile.h"

#include <cctype>
#include <string>

namespace {

struct ImportRow {
    const char* pszExtension;
    ImportKind kind;
    int nFormat;
};

// "apg", "htm" and "dxf" are known names that import nothing.
constexpr ImportRow kImportRows[] = {
    {"apg", ImportKind::kNone, IMAGE_FORMAT_NONE},
    {"awd", ImportKind::kRaster, IMAGE_FORMAT_AWD},
    {"tif", ImportKind::kRaster, IMAGE_FORMAT_TIFF},
    {"tiff", ImportKind::kRaster, IMAGE_FORMAT_TIFF},
    {"jpg", ImportKind::kRaster, IMAGE_FORMAT_JPEG},
    {"jpeg", ImportKind::kRaster, IMAGE_FORMAT_JPEG},
    {"jpe", ImportKind::kRaster, IMAGE_FORMAT_JPEG},
    {"tga", ImportKind::kRaster, IMAGE_FORMAT_TARGA},
    {"bmp", ImportKind::kRaster, IMAGE_FORMAT_BMP},
    {"rle", ImportKind::kRaster, IMAGE_FORMAT_BMP},
    {"htm", ImportKind::kNone, IMAGE_FORMAT_NONE},
    {"eps", ImportKind::kEps, IMAGE_FORMAT_NONE},
    {"ps", ImportKind::kPostScript, IMAGE_FORMAT_NONE},
    {"dxf", ImportKind::kNone, IMAGE_FORMAT_NONE},
    {"txt", ImportKind::kText, IMAGE_FORMAT_NONE},
};

// The characters after the dot: of the last five when they start with a dot (the four-letter
// names the Import dialog offers, .tiff and .jpeg), else of the last four, else of the last
// three.
std::string ExtensionOf(const std::string& path)
{
    if (path.size() >= 5 && path[path.size() - 5] == '.')
        return path.substr(path.size() - 4);
    if (path.size() >= 4 && path[path.size() - 4] == '.')
        return path.substr(path.size() - 3);
    if (path.size() >= 3 && path[path.size() - 3] == '.')
        return path.substr(path.size() - 2);
    return std::string();
}

bool SameWithoutCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return i == a.size() && b[i] == '\0';
}

} // namespace

ImportKind GetImportKind(const CString& strPath, int* pnFormat)
{
    const std::string extension = ExtensionOf(std::string(strPath));
    if (pnFormat)
        *pnFormat = IMAGE_FORMAT_NONE;
    if (extension.empty())
        return ImportKind::kNone;
    for (const ImportRow& row : kImportRows) {
        if (SameWithoutCase(extension, row.pszExtension)) {
            if (pnFormat)
                *pnFormat = row.nFormat;
            return row.kind;
        }
    }
    return ImportKind::kNone;
}
