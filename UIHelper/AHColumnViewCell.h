/*
 * Declares the page view that the column pager shows, parks and hands out again.
 */
#pragma once

#include "UIHelper/AHColumnViewCellDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

// A page of the column pager: a clipping view with a reuse identifier.
class AHColumnViewCell : public UIView {
public:
    AHColumnViewCell();
    explicit AHColumnViewCell(const std::string& reuseIdentifier);

    // Empty for a page made without one; the pager drops such a page instead of parking it.
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    std::shared_ptr<AHColumnViewCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<AHColumnViewCellDelegate> delegate) { m_delegate = std::move(delegate); }

    // The pager calls this after taking the page out and before parking it.
    void prepareForReuse();

private:
    std::string m_reuseIdentifier;
    std::weak_ptr<AHColumnViewCellDelegate> m_delegate;
};
