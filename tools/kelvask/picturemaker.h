// The pictures of one conversion: each picture line's side files become a TIFF in the private
// folder, which is then moved to its place (pictureplacement.h). A picture whose data ended
// early keeps the rows it has, its corners drawn in to match.
#pragma once

#include "tools/kelvask/conversionbudget.h"
#include "tools/kelvask/paintrecords.h"
#include "tools/kelvask/pictureplacement.h"

#include <string>

class CPictureMaker : public CPictureSink {
public:
    // strPrivateFolder holds the side files; the pictures are named after strChosenPath. Each
    // picture takes its bytes from the budget; pictures past it are left out with a note that
    // names strLimitText ("the 1024 MB a conversion may take in all").
    CPictureMaker(std::string strPrivateFolder, const std::string& strChosenPath, CConversionBudget& budget,
                  std::string strLimitText);

    bool MakePicture(const char* pszLine, PlacedPicture& picture, std::string& strNote) override;
    // Removes the pictures placed so far (the conversion did not end well).
    void RemovePlaced() { m_placement.RemovePlaced(); }

private:
    std::string m_strPrivateFolder;
    CPicturePlacement m_placement;
    CConversionBudget& m_budget;
    std::string m_strLimitText;
};
