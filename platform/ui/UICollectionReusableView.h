#pragma once

#include "platform/ui/UIView.h"

#include <string>

class UICollectionViewLayoutAttributes;

// A view that a collection view places by its layout's attributes and
// reuses by identifier: the base of cells and of supplementary views
// (section headers and footers).
class UICollectionReusableView : public UIView {
public:
    UICollectionReusableView();
    explicit UICollectionReusableView(const CGRect& frame);

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    // Set by the collection view when it makes the view.
    void setReuseIdentifier(const std::string& identifier) { m_reuseIdentifier = identifier; }
    virtual void prepareForReuse() { }
    // Takes frame, alpha and visibility; subclasses may read more.
    virtual void applyLayoutAttributes(const UICollectionViewLayoutAttributes& attributes);

private:
    std::string m_reuseIdentifier;
};
