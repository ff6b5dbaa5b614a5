#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>

// Five stars for a score of 0 to 100: one half star per started ten,
// full stars first, then a half star, then grey ones.
class StarView : public UIView {
public:
    explicit StarView(const CGRect& frame = CGRectZero, int64_t score = 0);

    int64_t score() const { return m_score; }
    // Redraws only when the score changes.
    void setScore(int64_t score);

    // The picture of each of the five places, left to right.
    static std::vector<std::string> starImagesForScore(int64_t score);

    void drawRect(const CGRect& rect) override;

private:
    int64_t m_score;
};
