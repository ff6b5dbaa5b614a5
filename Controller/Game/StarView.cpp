/*
 * Turns a score into five picture names and draws those pictures in a row; setScore asks for the
 * redraw that runs drawRect.
 */
#include "Controller/Game/StarView.h"

#include "platform/ui/UIImage.h"

namespace {

constexpr int kStars = 5;
constexpr CGFloat kStarSize = 12;
constexpr CGFloat kStarStep = 17;

} // namespace

StarView::StarView(const CGRect& frame, int64_t score)
    : UIView(frame)
    , m_score(score)
{
    setBackgroundColor(UIColor::clearColor());
}

void StarView::setScore(int64_t score)
{
    if (score == m_score)
        return;
    m_score = score;
    setNeedsDisplay();
}

std::vector<std::string> StarView::starImagesForScore(int64_t score)
{
    // Rounds up to started tens: 41 gives 50 / 10 = 5 halves, so two full stars, one half and two
    // grey, while 40 gives 4 halves. Scores of zero or less give none.
    int64_t halves = score > 0 ? (score + 9) / 10 : 0;
    // Above 100 the row stays at five full stars, and the half is dropped.
    int64_t full = std::min<int64_t>(halves / 2, kStars);
    int64_t half = full < kStars ? halves % 2 : 0;
    std::vector<std::string> stars;
    for (int place = 0; place < kStars; ++place) {
        if (place < full)
            stars.emplace_back("star_all");
        else if (place < full + half)
            stars.emplace_back("star_half");
        else
            stars.emplace_back("star_gray");
    }
    return stars;
}

void StarView::drawRect(const CGRect&)
{
    auto stars = starImagesForScore(m_score);
    for (size_t place = 0; place < stars.size(); ++place) {
        // The last star starts at 4 * 17 = 68 and ends at 80, so the row needs a width of 80. A
        // picture that isn't found leaves its place blank.
        if (auto image = UIImage::imageNamed(stars[place]))
            image->drawInRect(CGRectMake(kStarStep * static_cast<CGFloat>(place), 2, kStarSize, kStarSize));
    }
}
