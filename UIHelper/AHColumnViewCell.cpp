/*
 * A clipping page for the column pager that passes the reuse notice on to its delegate.
 */
#include "UIHelper/AHColumnViewCell.h"

AHColumnViewCell::AHColumnViewCell()
{
    setClipsToBounds(true);
}

AHColumnViewCell::AHColumnViewCell(const std::string& reuseIdentifier)
    : AHColumnViewCell()
{
    m_reuseIdentifier = reuseIdentifier;
}

void AHColumnViewCell::prepareForReuse()
{
    // The method is optional, so the delegate is asked for it first.
    if (auto delegate = m_delegate.lock(); delegate && delegate->respondsToSelector("prepareForReuse"))
        delegate->prepareForReuse(*this);
}
