/*
 * Checks what an image view does when its first picture fails to load: it tries the second address
 * it was given, once, and otherwise falls back to the placeholder. Each test sets that second
 * address before starting a load that fails, then waits for the outcome and counts the requests
 * that reached the portal.
 */
#include "devportal/PortalTest.h"

#include "UIHelper/FitSizeImageView.h"
#include "foundation/imageloader/UIImageView+WebCache.h"

class FitSizeImageViewTest : public PortalTest {
protected:
    std::string picture(std::string_view name) const { return url("/pictures/" + std::string(name)); }
    size_t transfers(std::string_view name) { return portal().requestsTo("/pictures/" + std::string(name)).size(); }

    std::shared_ptr<UIImage> placeholder = UIImage::imageNamed(FitSizeImageView::kPlaceholderName);
    std::shared_ptr<FitSizeImageView> view = std::make_shared<FitSizeImageView>(CGRectMake(0, 0, 80, 60));
};

TEST_F(FitSizeImageViewTest, AFailedPictureIsTriedOnceFromTheSecondAddress)
{
    ASSERT_TRUE(placeholder);
    view->setUrlString(picture("photo.png"));
    setImageWithURL_placeholderImage(*view, picture("missing.png"), placeholder);
    // The placeholder may be showing while loading goes on, so the wait must rule it out as well
    // as null.
    ASSERT_TRUE(runUntil([&] { return view->image() && view->image() != placeholder; }));
    EXPECT_EQ(view->image()->size(), CGSizeMake(40, 30));
    // The address is used up by the retry, which is what keeps a second failure from starting
    // another one.
    EXPECT_EQ(view->urlString(), "");
    EXPECT_EQ(transfers("photo.png"), 1u);
}

TEST_F(FitSizeImageViewTest, ARetryThatFailsTooLeavesThePlaceholder)
{
    view->setUrlString(picture("not-a-picture.png"));
    setImageWithURL_placeholderImage(*view, picture("missing.png"), placeholder);
    ASSERT_TRUE(runUntil([&] { return transfers("not-a-picture.png") == 1; }));
    // The request being counted does not mean its failure has been handled, so let everything
    // settle before looking at the image.
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(transfers("missing.png"), 1u);
    EXPECT_EQ(transfers("not-a-picture.png"), 1u);
}

TEST_F(FitSizeImageViewTest, AVideoPictureShowsThePlaceholderInstead)
{
    view->setIsVideoImage(true);
    view->setUrlString(picture("photo.jpg"));
    // No placeholder is passed in, so the one that appears must have been set by the view itself.
    setImageWithURL_placeholderImage(*view, picture("missing.png"), nullptr);
    ASSERT_TRUE(runUntil([&] { return view->image() == placeholder; }));
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(transfers("photo.jpg"), 0u);
    EXPECT_EQ(view->urlString(), "");
}
