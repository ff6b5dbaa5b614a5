#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class GameInforCellDelegate;
class UIButton;
class UITextView;

// The detail page's introduction: folded to three lines, with a button
// that unfolds it (and turns its arrow) when the text is longer.
class GameInforCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GameInforCell";
    static constexpr double kFoldedHeight = 53;
    // A text taller than this at the text view's width can fold.
    static constexpr double kFoldableHeight = 45;

    GameInforCell();
    static std::shared_ptr<GameInforCell> loadFromXib() { return std::make_shared<GameInforCell>(); }

    void cellViewData(const std::string& text);
    void buttonTouched();

    void setDelegate(std::weak_ptr<GameInforCellDelegate> delegate) { m_delegate = std::move(delegate); }
    bool isExpend() const { return m_isExpend; }
    // The page keeps the state while the table reuses its cells.
    void setIsExpend(bool expend) { m_isExpend = expend; }

    const std::shared_ptr<UITextView>& gameIntroText() const { return m_gameIntroText; }
    const std::shared_ptr<UIButton>& button() const { return m_button; }

    void layoutSubviews() override;

private:
    double textHeight() const;

    std::shared_ptr<UITextView> m_gameIntroText;
    std::shared_ptr<UIButton> m_button;
    std::weak_ptr<GameInforCellDelegate> m_delegate;
    bool m_isExpend = false;
    std::string m_text;
};
