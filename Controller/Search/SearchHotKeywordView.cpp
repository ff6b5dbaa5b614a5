/*
 * Lays hot words out as rows of buttons and passes taps on to the delegate. Each pass of the outer
 * loop fills one container with as many words as fit, then shifts it sideways by a random amount
 * and adds it to the view. Layout ends when the words run out or a row would pass the height
 * limit. A tap comes back through keywordButtonPressed, which reads the word from the button's
 * title.
 */
#include "Controller/Search/SearchHotKeywordView.h"

#include "Controller/Search/SearchHotKeywordDelegate.h"
#include "Model/Search/HotWord.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

double wordWidth(const HotWord& word)
{
    // The 22 points are added to the text width, so the title does not touch the button's border.
    return sizeWithFont(word.word, UIFont::systemFontOfSize(12)).width + 22;
}

} // namespace

SearchHotKeywordView::SearchHotKeywordView(const CGRect& frame)
    : UIView(frame)
{
}

void SearchHotKeywordView::layoutHotKeyViewWithKeywordArray(const std::vector<std::shared_ptr<HotWord>>& words)
{
    if (words.empty())
        return;
    // Removing a view changes the parent's list of subviews, so the loop runs over a copy.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(subviews()))
        view->removeFromSuperview();
    double available = bounds().size.width - 30;
    double limit = UIScreen::mainScreen().bounds().size.height - 150;
    double border = UIScreen::mainScreen().scale() >= 2 ? 0.5 : 1;
    auto listener = delegate.lock();
    // The buttons belong to this view, so an action holding a strong pointer to it would keep it
    // alive for good.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    size_t next = 0;
    double top = kFirstRowTop;
    for (long row = 0; next < words.size(); ++row) {
        auto container = std::make_shared<UIView>(CGRectMake(0, top, available, kRowHeight));
        double x = 0;
        size_t buttons = 0;
        size_t i = next;
        for (; i < words.size(); ++i) {
            const HotWord& word = *words[i];
            if (word.suggestWord == 1 && listener)
                listener->updateDefaultKeyword(word.word);
            // A word wider than the row is cut to the row's width and so still gets a place,
            // alone.
            double width = std::min(wordWidth(word), available);
            auto button = UIButton::buttonWithType(UIButtonType::Custom);
            button->setFrame(CGRectMake(x, 0, width, kRowHeight));
            button->setBorderWidth(border);
            button->setBorderColor(colorWithHex("#cfcfcf"));
            button->setCornerRadius(3);
            bool promoted = word.isAd == 1;
            button->setBackgroundColor(colorWithHex(promoted ? "#fdaf37" : "#f6f6f6"));
            button->setTitle_forState(word.word, UIControlStateNormal);
            button->setTitleColor_forState(promoted ? UIColor::whiteColor() : UIColor::colorWithWhite_alpha(0, 0.7), UIControlStateNormal);
            button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
            button->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
                if (auto self = weakSelf.lock())
                    static_cast<SearchHotKeywordView&>(*self).keywordButtonPressed(static_cast<UIButton&>(sender));
            }, UIControlEventTouchUpInside);
            container->addSubview(button);
            ++buttons;
            x += width + kGap;
            // x already includes the gap after the last button. The loop always ends at this
            // break, so i is the last word placed and the next row starts at i + 1.
            if (i + 1 >= words.size() || x + wordWidth(*words[i + 1]) > available)
                break;
        }
        double content = x - kGap;
        double start = kGap;
        if (content < available) {
            double slack = available - content;
            // In a view 320 wide, available is 290; a content of 200 leaves a slack of 90 and a
            // chance of 0 to 45. Even rows then start between 15 and 60, odd rows between 60 and
            // 105, so the right edge never passes 305.
            long spread = static_cast<long>(slack) / 2 + 1;
            std::srand(static_cast<unsigned>(std::time(nullptr)));
            long chance = std::rand() % spread;
            bool even = row % 2 == 0;
            if (buttons >= 3) {
                start = even ? kGap + chance : kGap + slack - chance;
            } else {
                double centre = (bounds().size.width - content) / 2;
                start = even ? centre - chance : centre + chance;
            }
        }
        container->setFrame(CGRectMake(start, top, content, kRowHeight));
        // On a screen 568 high the limit is 418: the eighth row ends at 410 and is kept, the ninth
        // would end at 460 and is dropped with all words after it.
        if (top + kRowHeight > limit)
            return;
        addSubview(container);
        next = i + 1;
        top += kRowHeight + kGap;
    }
}

void SearchHotKeywordView::keywordButtonPressed(UIButton& button)
{
    if (auto listener = delegate.lock())
        listener->selectKeyword(button.titleForState(UIControlStateNormal).value_or(""));
}
