#include "UIHelper/CollectionViewCell.h"

#include "platform/ui/UIGestureRecognizer.h"

CollectionViewCell::CollectionViewCell()
    : UIButton(CGRect { CGPointZero, kDefaultSize })
{
    setClipsToBounds(true);
}

CollectionViewCell::CollectionViewCell(const std::string& reuseIdentifier)
    : CollectionViewCell()
{
    m_reuseIdentifier = reuseIdentifier;
}

void CollectionViewCell::prepareForReuse()
{
    if (auto delegate = m_delegate.lock(); delegate && delegate->respondsToSelector("prepareForReuse"))
        delegate->prepareForReuse(*this);
}

void CollectionViewCell::setEditing_animated(bool, bool)
{
}

// A button keeps its ancestors' single taps from beginning on it; the
// grid's own tap is how an item is chosen, so the item lets it through.
bool CollectionViewCell::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer)
{
    if (recognizer.view() == superview())
        return true;
    return UIButton::gestureRecognizerShouldBegin(recognizer);
}
