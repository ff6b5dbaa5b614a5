#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UIImageView;

// One poster of the new-game grades' carousel: the game's poster picture
// with the gift badge in its corner.
class GameGradePhotoView : public UIView {
public:
    static constexpr CGFloat kWidth = 167;
    static constexpr CGFloat kHeight = 214;

    explicit GameGradePhotoView(const CGRect& frame = CGRectMake(0, 0, kWidth, kHeight));

    void layoutSubviews() override;

    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<UIImageView>& giftLabel() const { return m_giftLabel; }

private:
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UIImageView> m_giftLabel;
};
