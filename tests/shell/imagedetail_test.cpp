// Details in Images in the running program: the command switches every linked picture of the
// drawing between its full pixels and its small preview, on hidden layers too and inside
// groups and clip containers, keeps each picture where it is, and its menu item shows a check
// mark while the details are on.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/frame/commandids.h"
#include "outside/general/imagefile.h"
#include "tests/generators/dibpictures.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Wider than the preview, so that the two kinds of pixels differ in size.
constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 160;

class ImageDetailProgram : public programtest::ViewProgramTest {
protected:
    void SetUp() override
    {
        ViewProgramTest::SetUp();
        m_strPicture = m_dir.file("picture.bmp");
        testsupport::WriteFileBytes(m_strPicture, dibtest::BmpBytes(kPictureWidth, kPictureHeight,
                                                                    [](int x, int y) { return (x + y) % 256; }, 2835));
    }
    // A linked picture read as import reads it: the preview, placed at its natural size.
    CGImageItem* Picture(double dx)
    {
        auto* pImage = new CGImageItem;
        pImage->SetFileName(m_strPicture.c_str());
        pImage->SetFileFormat(IMAGE_FORMAT_BMP);
        EXPECT_TRUE(pImage->LoadPixels(kImagePlace, kImageDisplaySize));
        pImage->Offset(dx, 0);
        m_pictures.push_back(pImage);
        return pImage;
    }
    static CPolyLine* Square(double size)
    {
        auto* pSquare = new CPolyLine;
        const CFPoint corners[] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
        for (int i = 0; i < 4; ++i)
            pSquare->m_PointList.AddTail(CPLPoint(corners[i], i == 0 ? PL_MOVETO : PL_LINETO));
        pSquare->m_PointList.AddTail(CPLPoint(corners[0], PL_CLOSEFIGURE));
        return pSquare;
    }

    std::string m_strPicture;
    std::vector<CGImageItem*> m_pictures;
};

TEST_F(ImageDetailProgram, EveryPictureOfTheDrawingFollowsTheSwitchInPlace)
{
    // One picture on the visible layer; on a hidden layer one inside a group inside a group,
    // and one inside a clip container.
    Drawing()->AddItem(Picture(0));
    CLayer* pHidden = Drawing()->AddLayer("hidden");
    ASSERT_NE(pHidden, nullptr);
    pHidden->SetVisible(0);
    auto* pInner = new CGroupItem;
    pInner->AddItem(CGExtItem(Picture(300)));
    auto* pOuter = new CGroupItem;
    pOuter->AddItem(CGExtItem(Square(10)));
    pOuter->AddItem(CGExtItem(pInner));
    pHidden->m_Graphes.AddItem(pOuter);
    auto* pClip = new CGClipItem(Square(1000));
    pClip->m_ClippedItems.AddTail(Picture(600));
    pHidden->m_Graphes.AddItem(pClip);

    std::vector<CFRect> placed;
    for (CGImageItem* pImage : m_pictures) {
        ASSERT_LE(pImage->GetCachedWidth(), kImageDisplaySize);
        placed.push_back(pImage->GetBoundRect(TRUE));
    }
    EXPECT_EQ(Driver().UpdateCommand(m_pView, ID_IMAGE_DETAIL).nCheck, 0);

    for (const BOOL bDetail : {TRUE, FALSE}) {
        SCOPED_TRACE(bDetail);
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_IMAGE_DETAIL));
        EXPECT_EQ(m_pView->m_bImageDetail, bDetail);
        EXPECT_EQ(Driver().UpdateCommand(m_pView, ID_IMAGE_DETAIL).nCheck, bDetail ? 1 : 0);
        for (size_t i = 0; i < m_pictures.size(); ++i) {
            SCOPED_TRACE(i);
            CGImageItem* pImage = m_pictures[i];
            EXPECT_EQ(pImage->IsFullResolution(), bDetail);
            if (bDetail) {
                EXPECT_EQ(pImage->GetCachedWidth(), kPictureWidth);
                EXPECT_EQ(pImage->GetCachedHeight(), kPictureHeight);
            } else {
                EXPECT_LE(pImage->GetCachedWidth(), kImageDisplaySize);
            }
            const CFRect now = pImage->GetBoundRect(TRUE);
            EXPECT_DOUBLE_EQ(now.left, placed[i].left);
            EXPECT_DOUBLE_EQ(now.top, placed[i].top);
            EXPECT_DOUBLE_EQ(now.right, placed[i].right);
            EXPECT_DOUBLE_EQ(now.bottom, placed[i].bottom);
        }
    }
    // Showing more or fewer pixels changes nothing that is stored.
    EXPECT_FALSE(m_pView->GetDocument()->IsModified());
}

} // namespace
