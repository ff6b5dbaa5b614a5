/*
 * Draws a section title with a "more" button and decides what a tap on it does. loadDataWithModel
 * keeps the row model, and buttonClick later reads the row kind from it, either handing the tap to
 * the owner's callback or looking up a screen, reporting the tap and pushing that screen.
 */
#include "Controller/FrontPage/HeadCell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"
#include "shell/RouteScreenRegistry.h"

#include <optional>

namespace {

// Pairs the screen to open with the section name that goes into the tap report.
struct Section {
    RouteScreen screen;
    const char* name;
};

// The screens behind "more" by row kind; kinds without one open nothing.
std::optional<Section> sectionOf(int64_t key)
{
    switch (key) {
    case 6:
        return Section { RouteScreen::NewsListViewController, "新闻" };
    case 9:
        return Section { RouteScreen::LiveAndHotViewController, "视频" };
    case 11:
        return Section { RouteScreen::GiftListViewController, "礼包" };
    case 13:
        return Section { RouteScreen::PhotosViewController, "囧图" };
    case 15:
        return Section { RouteScreen::ApplyRecomViewController, "应用推荐" };
    default:
        return std::nullopt;
    }
}

} // namespace

HeadCell::HeadCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_titleLabel(std::make_shared<UILabel>())
    , m_moreView(UIButton::buttonWithType(UIButtonType::Custom))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setTextColor(frontPageRGB(43, 43, 43));
    m_moreView->setTitle_forState(std::string("更多"), UIControlStateNormal);
    m_moreView->setTitleColor_forState(frontPageRGB(121, 121, 121), UIControlStateNormal);
    m_moreView->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_moreView->addTarget_action_forControlEvents(this, [this](UIControl& sender) { buttonClick(static_cast<UIButton&>(sender)); },
        UIControlEventTouchUpInside);
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_moreView);
}

void HeadCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    // On a 320-point row the title runs from 10 to 250 and the button from 260 to 310, so a long
    // title cannot run under the button.
    m_titleLabel->setFrame(CGRectMake(10, 0, bounds.size.width - 80, bounds.size.height));
    m_moreView->setFrame(CGRectMake(bounds.size.width - 60, 0, 50, bounds.size.height));
}

void HeadCell::loadDataWithModel(const std::shared_ptr<HeadPageDataModel>& model)
{
    // The model is stored before the null check, so after a null load the old title stays visible
    // but a tap does nothing.
    m_data = model;
    if (!model)
        return;
    m_titleLabel->setText(model->title);
    m_moreView->setHidden(model->key == HeadPageCellHeader);
}

void HeadCell::buttonClick(UIButton& button)
{
    if (!m_data)
        return;
    // This kind is handled before the lookup, so it pushes no screen and sends no report from
    // here, even when no callback is set.
    if (m_data->key == HeadPageCellVideoHeader) {
        if (didTapMoreButton)
            didTapMoreButton(button);
        return;
    }
    auto section = sectionOf(m_data->key);
    if (!section)
        return;
    // The tap is reported before the screen is made, so it counts even if no screen or navigation
    // controller is available.
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("头条", section->name);
    auto screen = RouteScreenRegistry::shared().makeScreen(RouteScreenRequest { .screen = section->screen });
    auto app = AppDelegate::getAppDelegate();
    if (screen && app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(screen, true);
}
