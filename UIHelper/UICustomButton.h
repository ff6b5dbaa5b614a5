#pragma once

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

#include <memory>

class ModelBase;

// A sub-column tile (owners lay them out 107 x 33 in rows of three): the
// column's name, a stretched badge behind a marked name, and thin
// separator lines on the right and (hidden) at the bottom.
class UICustomButton : public UIView {
public:
    // `column` answers `name` and `isMark`.
    explicit UICustomButton(const ModelBase& column);

    void resetName(const ModelBase& column);

    const std::shared_ptr<UILabel>& button() const { return m_button; }
    const std::shared_ptr<UILabel>& rLine() const { return m_rLine; }
    const std::shared_ptr<UILabel>& bLine() const { return m_bLine; }
    const std::shared_ptr<UIImageView>& imageView() const { return m_imageView; }

private:
    void placeBadgeForName(const std::string& name);

    std::shared_ptr<UILabel> m_button;
    std::shared_ptr<UILabel> m_rLine;
    std::shared_ptr<UILabel> m_bLine;
    std::shared_ptr<UIImageView> m_imageView;
};
