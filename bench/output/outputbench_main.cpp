// The output benchmarks and how they stand against their peers of the same run.
#include "bench/output/ratioreport.h"

int main(int argc, char** argv)
{
    return benchratio::RunWithRatios(argc, argv,
                                     {
                                         {"BM_ExportPostScript", "BM_CairoPostScript", 1.0},
                                         {"BM_ExportPostScript", "BM_CopyPostScriptBytes", 10.0},
                                         {"BM_WriteBitmapFile", "BM_QPainterPicture", 1.5},
                                         {"BM_WriteBitmapFile", "BM_QPainterPictureWritten", 1.5},
                                         {"BM_WriteBitmapFile", "BM_CopyBitmapBytes", 10.0},
                                     });
}
