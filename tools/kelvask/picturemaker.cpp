#include "tools/kelvask/picturemaker.h"

#include "tools/kelvask/picturetiff.h"

#include <cstdio>
#include <utility>

CPictureMaker::CPictureMaker(std::string strPrivateFolder, const std::string& strChosenPath, CConversionBudget& budget,
                             std::string strLimitText)
    : m_strPrivateFolder(std::move(strPrivateFolder)), m_placement(strChosenPath), m_budget(budget),
      m_strLimitText(std::move(strLimitText))
{
}

bool CPictureMaker::MakePicture(const char* pszLine, PlacedPicture& picture, std::string& strNote)
{
    PictureLine line;
    if (!ParsePictureLine(pszLine, line))
        return false;
    const std::string base = m_strPrivateFolder + "/p" + std::to_string(line.nNumber);
    const std::string finished = base + ".tif";
    int nRows = 0;
    // The folder as it is now: the side files of the pictures made so far are gone.
    m_budget.MeasureFolder(m_strPrivateFolder);
    const bool bWritten = WritePictureTiff(line, base, finished, m_budget.Left(), nRows, strNote);
    if (bWritten)
        m_budget.Take(PictureTiffBytes(line, nRows));
    else if (strNote.empty())
        strNote = "pictures past " + m_strLimitText + " were left out";
    // The side files are done with either way; a long run keeps only its finished pictures.
    for (int k = 0; k < line.nSources; ++k)
        std::remove((base + "." + std::to_string(k)).c_str());
    std::remove((base + ".t").c_str());
    if (!bWritten)
        return false;
    if (!m_placement.Place(finished, picture.strPath, strNote)) {
        std::remove(finished.c_str());
        return false;
    }
    picture.nWidth = line.nWidth;
    picture.nHeight = nRows;
    // Rows that never came: the last row's corners move up the picture's side.
    const double f = double(nRows) / line.nHeight;
    for (int k = 0; k < 2; ++k) {
        picture.corner[k][0] = line.corner[k][0];
        picture.corner[k][1] = line.corner[k][1];
    }
    for (int k = 2; k < 4; ++k) {
        const int top = 3 - k; // 2 goes down from 1, 3 from 0
        for (int i = 0; i < 2; ++i)
            picture.corner[k][i] = line.corner[top][i] + (line.corner[k][i] - line.corner[top][i]) * f;
    }
    return true;
}
