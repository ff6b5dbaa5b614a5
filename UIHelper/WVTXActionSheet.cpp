/*
 * Routes the sheet's click callback to a block by making the sheet its own delegate. That takes a
 * shared pointer, which does not exist yet inside the constructor, so the factory sets the
 * delegate after construction.
 */
#include "UIHelper/WVTXActionSheet.h"

#include <utility>

namespace {

std::vector<std::string> otherTitles(const std::optional<std::string>& title)
{
    // A missing title yields no button at all, not one with a blank title.
    if (!title)
        return {};
    return { *title };
}

}

std::shared_ptr<WVTXActionSheet> WVTXActionSheet::actionSheetWithTitle_cancelButtonTitle_destructiveButtonTitle_otherButtonTitles_HandleBlock(
    const std::string& title, const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& destructiveButtonTitle,
    const std::optional<std::string>& otherButtonTitle, HandleBlock block)
{
    auto sheet = std::make_shared<WVTXActionSheet>(title, cancelButtonTitle, destructiveButtonTitle, otherButtonTitle, std::move(block));
    sheet->setDelegate(sheet);
    return sheet;
}

WVTXActionSheet::WVTXActionSheet(const std::string& title, const std::optional<std::string>& cancelButtonTitle,
    const std::optional<std::string>& destructiveButtonTitle, const std::optional<std::string>& otherButtonTitle, HandleBlock block)
    : UIActionSheet(title, nullptr, cancelButtonTitle, destructiveButtonTitle, otherTitles(otherButtonTitle))
    , m_handleBlock(std::move(block))
{
}

void WVTXActionSheet::actionSheet_clickedButtonAtIndex(UIActionSheet&, long index)
{
    if (!m_handleBlock)
        return;
    // Emptying the member before the call means a second click finds no block, and lets the block
    // install a new one.
    auto block = std::exchange(m_handleBlock, {});
    block(index);
}
