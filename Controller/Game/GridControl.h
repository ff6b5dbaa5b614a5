#pragma once

#include "Controller/Game/GameLabelDescription.h"
#include "platform/ui/UIControl.h"

#include <memory>
#include <string>
#include <vector>

class Game;
class UIButton;
class UIImageView;

// One game tile of the games index, drawn by hand: the texts, the small
// icons, the background and the five stars are drawn in drawRect; only the
// picture, the gift badge and the price / download / subscribe button are
// subviews. A tapped button downloads a game with a store link and
// subscribes one without. Main thread.
class GridControl : public UIControl {
public:
    explicit GridControl(const CGRect& frame);

    // "￥%.2f" of a positive price for the charge mode "收费", "下载" for a
    // free one or without a mode name, else the mode name itself.
    static std::string downloadTitle(const Game& game);
    // The five star pictures of a score: a half star per started ten, at
    // least one half and at most five stars.
    static std::vector<std::string> starImages(int64_t score);

    // Keeps the game and fills the texts, badge, button and picture.
    void setModel(const std::shared_ptr<Game>& game);
    void gamePirce(const std::string& title);
    void changeButtonBackgroundImageDownloadButton(bool download);
    void buttonAction();

    void drawRect(const CGRect& rect) override;

    const std::shared_ptr<UIImageView>& icon() const { return m_icon; }
    const std::shared_ptr<UIImageView>& pic() const { return m_pic; }
    const std::shared_ptr<UIButton>& button() const { return m_button; }
    const std::shared_ptr<Game>& game() const { return m_game; }
    long index() const { return m_index; }
    void setIndex(long index) { m_index = index; }

    GameRowImages images;
    std::vector<GameLabelDescription> labels;

private:
    std::string reportPosition() const;
    void subscribe(const std::string& name);

    std::shared_ptr<UIImageView> m_icon;
    std::shared_ptr<UIImageView> m_pic;
    std::shared_ptr<UIButton> m_button;
    std::shared_ptr<Game> m_game;
    long m_index = 0;
};
