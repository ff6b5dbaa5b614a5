/*
 * Shows one full-width button as either a page-end filler or an ad picture, chosen by the key of
 * the bound model. loadDataWithModel keeps the model and sets up the button, and buttonClick later
 * reads that kept model to open the ad and report the tap.
 */
#include "Controller/FrontPage/EmptyCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "foundation/Model/ModelBase.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/CmsAd.h"

EmptyCell::EmptyCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_moreView(UIButton::buttonWithType(UIButtonType::Custom))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_moreView->setFrame(CGRectMake(0, 0, frontPageWidth(), kAdHeight));
    m_moreView->addTarget_action_forControlEvents(this, [this](UIControl& sender) { buttonClick(static_cast<UIButton&>(sender)); },
        UIControlEventTouchUpInside);
    contentView()->addSubview(m_moreView);
}

void EmptyCell::loadDataWithModel(const std::shared_ptr<HeadPageDataModel>& model)
{
    m_data = model;
    if (!model)
        return;
    // Only the height changes between the two kinds, so position and width stay as the constructor
    // set them.
    CGRect frame = m_moreView->frame();
    if (model->key == HeadPageCellBottom) {
        setBackgroundColor(UIColor::clearColor());
        m_moreView->setHidden(true);
        m_moreView->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kBottomHeight));
        m_moreView->setBackgroundImage_forState(UIImage::imageNamed("headPage_bottom.png"), UIControlStateNormal);
        return;
    }
    setBackgroundColor(UIColor::whiteColor());
    m_moreView->setHidden(false);
    m_moreView->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kAdHeight));
    // A CmsAd slot without a first ad has no picture to load. Data of another type makes the cast
    // null and goes on to the picture.
    auto slot = std::dynamic_pointer_cast<CmsAd>(model->data);
    if (!model->data || (slot && !slot->firstAd()))
        return;
    setBackgroundImageWithURL_placeholderImage(*m_moreView, frontPageAdPicture(*model->data), UIImage::imageNamed("placeholder_640_166.png"));
    showFrontPageAd(*model->data);
}

void EmptyCell::buttonClick(UIButton&)
{
    // After a null binding, or on a row of another kind, a tap does nothing.
    if (!m_data || m_data->key != kHotRecommendationKey || !m_data->data)
        return;
    clickFrontPageAd(*m_data->data);
    // Index 3 is reported as place 4, any other index as place 5.
    int position = m_data->index == 3 ? 4 : 5;
    DataReporter::trackEvenTOP10WithPageName_wihtPositon("头条热门推荐", "第" + std::to_string(position) + "位");
}
