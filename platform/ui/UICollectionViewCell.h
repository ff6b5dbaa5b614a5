#pragma once

#include "platform/ui/UICollectionReusableView.h"

#include <memory>

// One item of a collection view. Subclasses put their views into
// contentView. While selected or highlighted the cell shows
// selectedBackgroundView (when one is set) over backgroundView.
class UICollectionViewCell : public UICollectionReusableView {
public:
    UICollectionViewCell();
    explicit UICollectionViewCell(const CGRect& frame);

    const std::shared_ptr<UIView>& contentView() const { return m_contentView; }
    const std::shared_ptr<UIView>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(const std::shared_ptr<UIView>& view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(const std::shared_ptr<UIView>& view);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    // Clears the selection and highlight, as the platform does.
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void updateBackgrounds();

    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UIView> m_backgroundView;
    std::shared_ptr<UIView> m_selectedBackgroundView;
    bool m_selected { false };
    bool m_highlighted { false };
};
