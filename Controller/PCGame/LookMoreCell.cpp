/*
 * Draws one full-width grey button whose title and destination both come from the row model bound
 * last. cellWithData stores the row, and a tap reads that row's key to choose between the game's
 * news list and the comment screen. The new screen is handed to openScreen, so nothing opens until
 * the owner has set that callback. The comment id is kept apart from the row and has to be set
 * before a comments row is tapped.
 */
#include "Controller/PCGame/LookMoreCell.h"

#include "Controller/Comment/CommentViewController.h"
#include "Model/PCGame/PCDetailModel.h"
#include "Model/PCGame/PCGameDeatilsModel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/RouteScreenRegistry.h"

LookMoreCell::LookMoreCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    double width = UIScreen::mainScreen().bounds().size.width;
    m_lookMoreBtn = std::make_shared<UIButton>(CGRectMake(12, 10, width - 24, 39));
    m_lookMoreBtn->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_lookMoreBtn->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.4, 1), UIControlStateNormal);
    m_lookMoreBtn->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_lookMoreBtn->setBackgroundColor(UIColor::colorWithWhite_alpha(0.96, 1));
    m_lookMoreBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { lookMoreList(); }, UIControlEventTouchUpInside);
    contentView()->addSubview(m_lookMoreBtn);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void LookMoreCell::cellWithData(const std::shared_ptr<PCGameDeatilsModel>& row)
{
    // The row is kept because the tap handler decides by its key and record; a null row blanks the
    // title and makes taps do nothing.
    m_dataModel = row;
    m_lookMoreBtn->setTitle_forState(row ? row->value.stringValue() : std::string(), UIControlStateNormal);
}

void LookMoreCell::lookMoreList()
{
    if (!m_dataModel || !openScreen)
        return;
    // The two keys are also the page's row kinds 9 and 13, so both sides must change together. A
    // row with another key opens nothing.
    if (m_dataModel->key == kMoreNews) {
        // The news row carries the whole game detail as its record; a record of another type ends
        // the tap.
        auto detail = std::dynamic_pointer_cast<PCDetailModel>(m_dataModel->record);
        if (!detail)
            return;
        if (auto news = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::PopGameNewsListViewController, .contentId = detail->gameCode,
                .title = detail->gameName, .navTitle = detail->gameName, .sourceType = 2 }))
            openScreen(news);
        return;
    }
    if (m_dataModel->key == kMoreComments) {
        auto comments = std::make_shared<CommentViewController>();
        comments->commentId = m_commentID;
        openScreen(comments);
    }
}
