// The text the PostScript writer puts into a file for a few writer calls.
#pragma once

#include "Dudoviza/output/psexport.h"

#include <functional>
#include <string>

namespace outputtest {

inline std::string WriterText(const std::function<void(CPSExport&, CFile*)>& write)
{
    CPSExport exporter("out.ps");
    CMemFile file;
    write(exporter, &file);
    std::string out(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

} // namespace outputtest
