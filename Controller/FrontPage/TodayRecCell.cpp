/*
 * Shows a horizontally paged strip of ad pictures in a table row and keeps the dots in step with
 * it. The constructor fills the strip with placeholders; setDataArray replaces them with one
 * picture and one covering button per pick and goes back to the first page. From there a tap runs
 * through btnClicked to the owner's block, and a finished swipe moves the dots and reports the
 * position.
 */
#include "Controller/FrontPage/TodayRecCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "UIHelper/YellowColorPageControl.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "shell/Analytics/DataReporter.h"

#include <cmath>

namespace {

// Both the placeholder and the bound layout take their height from here, so the strip does not
// change size at binding.
double pageHeight()
{
    return static_cast<double>(HeadPageDataModel::scaled(125));
}

} // namespace

TodayRecCell::TodayRecCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    initView();
}

// The two placeholder pages stand only until the first setDataArray, which clears the strip.
void TodayRecCell::initView()
{
    double w = frontPageWidth();
    double h = pageHeight();
    m_scrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, w, h));
    m_scrollView->setContentSize(CGSizeMake(2 * w, h));
    m_scrollView->setBackgroundColor(UIColor::clearColor());
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    for (int i = 0; i < 2; ++i) {
        auto placeholder = std::make_shared<UIImageView>(UIImage::imageNamed("placeholder_640_250.png"));
        placeholder->setFrame(CGRectMake(w * i, 0, w, h));
        placeholder->setBackgroundColor(UIColor::clearColor());
        m_scrollView->addSubview(placeholder);
    }
    m_pageControl = std::make_shared<YellowColorPageControl>(CGRectMake(w - 27, h - 15, 20, 7));
    m_pageControl->setBackgroundColor(UIColor::clearColor());
    m_pageControl->setNumberOfPages(2);
    m_pageControl->setCurrentPage(0);
    contentView()->addSubview(m_scrollView);
    contentView()->addSubview(m_pageControl);
}

// Each pick is dereferenced, so the list must hold no null. An empty list leaves an empty strip
// with its dots hidden.
void TodayRecCell::setDataArray(const std::vector<std::shared_ptr<ModelBase>>& picks)
{
    // The cell is the strip's delegate only once it lives in a shared
    // pointer, which a binding guarantees.
    m_scrollView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(shared_from_this()));
    m_dataArray = picks;
    // Loops over a copy, because removing a page changes the strip's own list of subviews.
    for (const auto& page : std::vector<std::shared_ptr<UIView>>(m_scrollView->subviews()))
        page->removeFromSuperview();
    double w = frontPageWidth();
    double h = pageHeight();
    long count = static_cast<long>(picks.size());
    m_scrollView->setContentSize(CGSizeMake(w * count, h));
    m_scrollView->setContentOffset(CGPointMake(0, 0));
    m_pageControl->setNumberOfPages(count);
    m_pageControl->setCurrentPage(0);
    // Ten points per dot, ending 7 points from the right edge: with w = 320 and three picks, x is
    // 283 and the width 30, so the dots end at 313.
    m_pageControl->setFrame(CGRectMake(w - 10 * count - 7, h - 15, 10 * count, 7));
    m_pageControl->setHidden(count < 2);
    // The buttons live inside the cell, so a strong pointer in their handlers would form a cycle
    // and keep the cell alive.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    for (long i = 0; i < count; ++i) {
        ModelBase& pick = *picks[i];
        auto picture = std::make_shared<UIImageView>(CGRectMake(w * i, 0, w, h));
        picture->setBackgroundColor(UIColor::clearColor());
        picture->setClipsToBounds(true);
        setImageWithURL_placeholderImage(*picture, frontPageAdPicture(pick), UIImage::imageNamed("placeholder_640_250.png"));
        // Runs for every pick at binding, also for pages not yet scrolled to, and again at the
        // next binding.
        showFrontPageAd(pick);
        if (isServerAd(pick)) {
            auto badge = std::make_shared<UIImageView>(UIImage::imageNamed("game_home_ad_tuiguang"));
            badge->setFrame(CGRectMake(w - 32, 7, 25, 14));
            picture->addSubview(badge);
        }
        m_scrollView->addSubview(picture);
        // Added after the picture and with the same frame, the button lies on top of it and takes
        // the tap.
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(picture->frame());
        button->setTag(i + 1);
        button->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
            if (auto self = weakSelf.lock())
                static_cast<TodayRecCell&>(*self).btnClicked(static_cast<UIButton&>(sender));
        }, UIControlEventTouchUpInside);
        m_scrollView->addSubview(button);
    }
    setNeedsLayout();
}

void TodayRecCell::btnClicked(UIButton& button)
{
    if (controlEventBlock)
        controlEventBlock(button.tag(), button);
}

// Runs when a swipe comes to rest, even on the page it started from, which is then reported again.
// The jump to the start in setDataArray does not decelerate, so the dots are reset there.
void TodayRecCell::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    double width = scrollView.frame().size.width;
    // Rounds to the nearest page: with a width of 320, offset 0 gives floor(-0.5) + 1 = 0 and
    // offset 320 gives floor(0.5) + 1 = 1.
    long page = static_cast<long>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
    m_pageControl->setCurrentPage(page);
    DataReporter::trackEvenTOP10WithPageName_wihtPositon("头条每日推荐", "第" + std::to_string(page + 1) + "位");
}
