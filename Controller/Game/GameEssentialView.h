#pragma once

#include "platform/ui/UIControl.h"

#include <memory>

class QGGameDetail;
class UIButton;
class UIImageView;
class UILabel;

// One game tile of the must-have list: its picture, name, category and
// size. The owner attaches the tap.
class GameEssentialView : public UIControl {
public:
    explicit GameEssentialView(const CGRect& frame);

    // Nothing for no game.
    void updateGameInfo(const std::shared_ptr<QGGameDetail>& game);
    // The size button's text: whole kilobytes, then megabytes; "未知" below
    // a tenth of a megabyte.
    static std::string sizeText(int64_t bytes);

    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<UILabel>& titleView() const { return m_titleView; }
    const std::shared_ptr<UIButton>& gameType() const { return m_gameType; }
    const std::shared_ptr<UIButton>& gameSize() const { return m_gameSize; }

private:
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UILabel> m_titleView;
    std::shared_ptr<UIButton> m_gameType;
    std::shared_ptr<UIButton> m_gameSize;
};
