/*
 * Builds a table row that shows a list of ads as equal pictures side by side, under one title and
 * above a separator line. The constructor only sets the look; setDataArray does the rest, removing
 * the views of the earlier binding and creating new ones, so a reused cell keeps none of its
 * former pictures. Widths follow the front page's width, while picture heights scale with the
 * screen's width.
 */
#include "Controller/FrontPage/CmsAdPicCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/Model/CmsAdData.h"

#include <cmath>

CmsAdPicCell::CmsAdPicCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(UIColor::clearColor());
}

void CmsAdPicCell::setDataArray(const Array& ads)
{
    m_dataArray = ads;
    // The loop walks a copy, because removeFromSuperview changes the subview list itself.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(contentView()->subviews()))
        view->removeFromSuperview();
    double w = frontPageWidth();
    double screenWidth = UIScreen::mainScreen().bounds().size.width;
    long count = static_cast<long>(ads.size());
    // A gap of 7 precedes each picture and another closes the row. With w 320 and two ads, (320 -
    // 14 - 7) / 2 gives 149, so the pictures start at 7 and 163. The check for 0 avoids dividing
    // by zero.
    long picture = count == 0 ? 0 : static_cast<long>(w - 7 * count - 7) / count;
    double height = screenWidth / 320 * 90;
    std::shared_ptr<CmsAdData> first;
    for (long i = 0; i < count; ++i) {
        auto ad = ModelBase::createWithDictionary<CmsAdData>(ads[static_cast<size_t>(i)]);
        // An unreadable ad leaves its place blank, since positions follow i, and the title comes
        // from the first readable one.
        if (!ad)
            continue;
        if (!first)
            first = ad;
        auto view = std::make_shared<UIImageView>(CGRectMake((picture + 7) * i + 7, 40, picture, height));
        setImageWithURL_placeholderImage(*view, TextUtil::trimWhitespaceAndNewlines(ad->picUrl), UIImage::imageNamed("placeholder_640_166"));
        if (count > 1) {
            view->setBorderColor(frontPageRGB(186, 186, 186));
            view->setBorderWidth(UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1);
        }
        contentView()->addSubview(view);
    }
    auto title = std::make_shared<UILabel>(CGRectMake(7, 0, w - 14, 40));
    title->setBackgroundColor(UIColor::clearColor());
    title->setTextColor(frontPageRGB(43, 43, 43));
    title->setFont(UIFont::systemFontOfSize(15));
    title->setText(first ? first->adName : std::string());
    contentView()->addSubview(title);
    auto separator = std::make_shared<UIImageView>(UIImage::imageNamed("line_news_today.jpg"));
    separator->setFrame(CGRectMake(0, std::floor(screenWidth / 320 * 137) - 1, w, 1));
    contentView()->addSubview(separator);
    setNeedsLayout();
}
