#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class UIButton;

// A row that looks like a comment field: a tap on it calls its handler,
// which opens the comment input.
class InputCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "InputCell";
    static constexpr CGFloat kHeight = 50;

    InputCell();
    static std::shared_ptr<InputCell> loadFromXib() { return std::make_shared<InputCell>(); }

    void setDidTapHandler(std::function<void()> handler) { m_didTapHandler = std::move(handler); }
    const std::shared_ptr<UIButton>& inputButton() const { return m_inputButton; }
    void inputMore();

private:
    std::shared_ptr<UIButton> m_inputButton;
    std::function<void()> m_didTapHandler;
};
