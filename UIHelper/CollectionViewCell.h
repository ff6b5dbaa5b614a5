#pragma once

#include "UIHelper/CollectionViewCellDelegate.h"
#include "platform/ui/UIButton.h"

#include <memory>
#include <string>

// An item of the reorderable grids: a button that clips its content and
// carries a reuse identifier. Its grid's tap and long press work on it like
// on the grid's own area.
class CollectionViewCell : public UIButton {
public:
    static constexpr CGSize kDefaultSize { 61, 31 };

    CollectionViewCell();
    explicit CollectionViewCell(const std::string& reuseIdentifier);

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    std::shared_ptr<CollectionViewCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewCellDelegate> delegate) { m_delegate = std::move(delegate); }

    virtual void prepareForReuse();
    // A hook for item classes.
    virtual void setEditing_animated(bool editing, bool animated);

    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

private:
    std::string m_reuseIdentifier;
    std::weak_ptr<CollectionViewCellDelegate> m_delegate;
};
