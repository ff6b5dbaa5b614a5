/*
 * Passes the delegate calls of a scroll view, table or collection view on to one of two targets.
 * The overrides hold no logic: each hands its own name, the protocol's method pointer and its
 * arguments to the private template forward, which picks the target anew on each call and returns
 * that target's answer. The name is a plain string that the compiler cannot check against the
 * method, so a new override needs both to agree. Set the middle man and the receiver before the
 * list starts calling; until then the protocol defaults answer.
 */
#pragma once

#include "platform/ui/UICollectionViewDelegateFlowLayout.h"
#include "platform/ui/UITableViewDelegate.h"

#include <memory>
#include <string_view>

// The delegate a pull view installs in its own place: every call goes to
// the middle man (the pull view) when it answers it, otherwise to the
// receiver (the owner's delegate), so the pull view sees its own scroll
// events while the owner stays the list's delegate. It speaks both the
// table's and the collection view's delegate protocols; install it through
// asScrollViewDelegate().
class MessageInterceptor : public UITableViewDelegate, public UICollectionViewDelegateFlowLayout {
public:
    // A new interceptor has neither target, so it responds to no selector and its calls end in the
    // protocol defaults.
    MessageInterceptor() = default;

    // The receiver is not retained; the middle man owns the interceptor.
    std::shared_ptr<UIScrollViewDelegate> receiver() const { return m_receiver.lock(); }
    // May be changed at any time, as the receiver is looked up on each call. One that has been
    // destroyed counts as absent.
    void setReceiver(std::weak_ptr<UIScrollViewDelegate> receiver) { m_receiver = std::move(receiver); }
    NSObjectProtocol* middleMan() const { return m_middleMan; }
    // The pointer is neither owned nor cleared here, so it has to stay valid for as long as calls
    // can arrive; nullptr takes the middle man out of the chain.
    void setMiddleMan(NSObjectProtocol* middleMan) { m_middleMan = middleMan; }

    static std::shared_ptr<UIScrollViewDelegate> asScrollViewDelegate(const std::shared_ptr<MessageInterceptor>& interceptor)
    {
        // Names the table protocol as the way up to UIScrollViewDelegate, since the class has two
        // protocol bases. The result shares ownership with the interceptor passed in.
        return std::static_pointer_cast<UITableViewDelegate>(interceptor);
    }

    // True if either target answers. forward uses the same order, so a caller that asks here first
    // finds the call going to the middle man whenever he was the one to answer and speaks the
    // protocol.
    bool respondsToSelector(std::string_view selector) const override;

    // The scroll view's calls.
    void scrollViewDidScroll(UIScrollView& s) override { forward("scrollViewDidScroll", &UIScrollViewDelegate::scrollViewDidScroll, s); }
    // Exactly one target is called. When the middle man takes the event, the receiver hears of it
    // only if the middle man passes it on himself.
    void scrollViewWillBeginDragging(UIScrollView& s) override
    {
        forward("scrollViewWillBeginDragging", &UIScrollViewDelegate::scrollViewWillBeginDragging, s);
    }
    void scrollViewWillEndDragging_withVelocity_targetContentOffset(UIScrollView& s, CGPoint velocity, CGPoint& target) override
    {
        // target stays a reference all the way through, so a new resting point written by the
        // chosen target reaches the scroll view.
        forward("scrollViewWillEndDragging_withVelocity_targetContentOffset",
            &UIScrollViewDelegate::scrollViewWillEndDragging_withVelocity_targetContentOffset, s, velocity, target);
    }
    void scrollViewDidEndDragging_willDecelerate(UIScrollView& s, bool decelerate) override
    {
        forward("scrollViewDidEndDragging_willDecelerate", &UIScrollViewDelegate::scrollViewDidEndDragging_willDecelerate, s, decelerate);
    }
    void scrollViewWillBeginDecelerating(UIScrollView& s) override
    {
        forward("scrollViewWillBeginDecelerating", &UIScrollViewDelegate::scrollViewWillBeginDecelerating, s);
    }
    void scrollViewDidEndDecelerating(UIScrollView& s) override
    {
        forward("scrollViewDidEndDecelerating", &UIScrollViewDelegate::scrollViewDidEndDecelerating, s);
    }
    void scrollViewDidEndScrollingAnimation(UIScrollView& s) override
    {
        forward("scrollViewDidEndScrollingAnimation", &UIScrollViewDelegate::scrollViewDidEndScrollingAnimation, s);
    }
    UIView* viewForZoomingInScrollView(UIScrollView& s) override
    {
        // The pointer comes back unchanged from whichever target answered; no ownership goes with
        // it.
        return forward("viewForZoomingInScrollView", &UIScrollViewDelegate::viewForZoomingInScrollView, s);
    }
    void scrollViewWillBeginZooming_withView(UIScrollView& s, UIView* view) override
    {
        forward("scrollViewWillBeginZooming_withView", &UIScrollViewDelegate::scrollViewWillBeginZooming_withView, s, view);
    }
    void scrollViewDidZoom(UIScrollView& s) override { forward("scrollViewDidZoom", &UIScrollViewDelegate::scrollViewDidZoom, s); }
    void scrollViewDidEndZooming_withView_atScale(UIScrollView& s, UIView* view, CGFloat scale) override
    {
        forward("scrollViewDidEndZooming_withView_atScale", &UIScrollViewDelegate::scrollViewDidEndZooming_withView_atScale, s, view, scale);
    }
    bool scrollViewShouldScrollToTop(UIScrollView& s) override
    {
        // One target's answer counts alone; the two are not combined, so a middle man who answers
        // overrides the receiver's wish.
        return forward("scrollViewShouldScrollToTop", &UIScrollViewDelegate::scrollViewShouldScrollToTop, s);
    }
    void scrollViewDidScrollToTop(UIScrollView& s) override { forward("scrollViewDidScrollToTop", &UIScrollViewDelegate::scrollViewDidScrollToTop, s); }

    // The table's calls.
    CGFloat tableView_heightForRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        // The method pointer sets Protocol to the table's protocol. If the middle man answers only
        // scrollViewDidScroll, this call skips him, and the row height comes from a receiver that
        // is a table delegate, or else from the default.
        return forward("tableView_heightForRowAtIndexPath", &UITableViewDelegate::tableView_heightForRowAtIndexPath, t, p);
    }
    CGFloat tableView_heightForHeaderInSection(UITableView& t, long section) override
    {
        return forward("tableView_heightForHeaderInSection", &UITableViewDelegate::tableView_heightForHeaderInSection, t, section);
    }
    CGFloat tableView_heightForFooterInSection(UITableView& t, long section) override
    {
        return forward("tableView_heightForFooterInSection", &UITableViewDelegate::tableView_heightForFooterInSection, t, section);
    }
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& t, long section) override
    {
        // The shared pointer is returned by value, so the header view stays alive on its way to
        // the table even if the target keeps no reference.
        return forward("tableView_viewForHeaderInSection", &UITableViewDelegate::tableView_viewForHeaderInSection, t, section);
    }
    std::shared_ptr<UIView> tableView_viewForFooterInSection(UITableView& t, long section) override
    {
        return forward("tableView_viewForFooterInSection", &UITableViewDelegate::tableView_viewForFooterInSection, t, section);
    }
    void tableView_willDisplayCell_forRowAtIndexPath(UITableView& t, UITableViewCell& c, const NSIndexPath& p) override
    {
        // The cell is passed by reference, so changes the target makes are made to the table's own
        // cell and not to a copy.
        forward("tableView_willDisplayCell_forRowAtIndexPath", &UITableViewDelegate::tableView_willDisplayCell_forRowAtIndexPath, t, c, p);
    }
    void tableView_didEndDisplayingCell_forRowAtIndexPath(UITableView& t, UITableViewCell& c, const NSIndexPath& p) override
    {
        forward("tableView_didEndDisplayingCell_forRowAtIndexPath", &UITableViewDelegate::tableView_didEndDisplayingCell_forRowAtIndexPath, t, c,
            p);
    }
    bool tableView_shouldHighlightRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        return forward("tableView_shouldHighlightRowAtIndexPath", &UITableViewDelegate::tableView_shouldHighlightRowAtIndexPath, t, p);
    }
    void tableView_didHighlightRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        forward("tableView_didHighlightRowAtIndexPath", &UITableViewDelegate::tableView_didHighlightRowAtIndexPath, t, p);
    }
    void tableView_didUnhighlightRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        forward("tableView_didUnhighlightRowAtIndexPath", &UITableViewDelegate::tableView_didUnhighlightRowAtIndexPath, t, p);
    }
    std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        // An empty result is returned as it is; in UIKit's protocol that refuses the selection,
        // and a different path selects that row instead.
        return forward("tableView_willSelectRowAtIndexPath", &UITableViewDelegate::tableView_willSelectRowAtIndexPath, t, p);
    }
    std::optional<NSIndexPath> tableView_willDeselectRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        // As with selecting, the optional is not interpreted here, so an empty one reaches the
        // table too.
        return forward("tableView_willDeselectRowAtIndexPath", &UITableViewDelegate::tableView_willDeselectRowAtIndexPath, t, p);
    }
    void tableView_didSelectRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        // Index paths are passed on untouched. A target that adds or hides rows has to translate
        // them itself.
        forward("tableView_didSelectRowAtIndexPath", &UITableViewDelegate::tableView_didSelectRowAtIndexPath, t, p);
    }
    void tableView_didDeselectRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        forward("tableView_didDeselectRowAtIndexPath", &UITableViewDelegate::tableView_didDeselectRowAtIndexPath, t, p);
    }
    void tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        forward("tableView_accessoryButtonTappedForRowWithIndexPath", &UITableViewDelegate::tableView_accessoryButtonTappedForRowWithIndexPath, t,
            p);
    }
    UITableViewCellEditingStyle tableView_editingStyleForRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        return forward("tableView_editingStyleForRowAtIndexPath", &UITableViewDelegate::tableView_editingStyleForRowAtIndexPath, t, p);
    }
    std::string tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        // The text is returned by value, so it does not depend on the target's lifetime.
        return forward("tableView_titleForDeleteConfirmationButtonForRowAtIndexPath",
            &UITableViewDelegate::tableView_titleForDeleteConfirmationButtonForRowAtIndexPath, t, p);
    }
    void tableView_willBeginEditingRowAtIndexPath(UITableView& t, const NSIndexPath& p) override
    {
        forward("tableView_willBeginEditingRowAtIndexPath", &UITableViewDelegate::tableView_willBeginEditingRowAtIndexPath, t, p);
    }
    // Unlike in the other row calls the path is optional here, and an empty one is passed on; the
    // target has to test it before use.
    void tableView_didEndEditingRowAtIndexPath(UITableView& t, const std::optional<NSIndexPath>& p) override
    {
        forward("tableView_didEndEditingRowAtIndexPath", &UITableViewDelegate::tableView_didEndEditingRowAtIndexPath, t, p);
    }

    // The collection view's calls, with its flow layout's.
    bool collectionView_shouldHighlightItemAtIndexPath(UICollectionView& c, const NSIndexPath& p) override
    {
        // From here on Protocol is the collection view's. A target that is only a table delegate
        // fails the cast in forward and is passed over, so one interceptor can serve either kind
        // of list.
        return forward("collectionView_shouldHighlightItemAtIndexPath", &UICollectionViewDelegate::collectionView_shouldHighlightItemAtIndexPath, c,
            p);
    }
    void collectionView_didHighlightItemAtIndexPath(UICollectionView& c, const NSIndexPath& p) override
    {
        forward("collectionView_didHighlightItemAtIndexPath", &UICollectionViewDelegate::collectionView_didHighlightItemAtIndexPath, c, p);
    }
    void collectionView_didUnhighlightItemAtIndexPath(UICollectionView& c, const NSIndexPath& p) override
    {
        forward("collectionView_didUnhighlightItemAtIndexPath", &UICollectionViewDelegate::collectionView_didUnhighlightItemAtIndexPath, c, p);
    }
    bool collectionView_shouldSelectItemAtIndexPath(UICollectionView& c, const NSIndexPath& p) override
    {
        // Decided by a single target, like the other yes-or-no questions; with no target for it,
        // the protocol's default decides.
        return forward("collectionView_shouldSelectItemAtIndexPath", &UICollectionViewDelegate::collectionView_shouldSelectItemAtIndexPath, c, p);
    }
    bool collectionView_shouldDeselectItemAtIndexPath(UICollectionView& c, const NSIndexPath& p) override
    {
        return forward("collectionView_shouldDeselectItemAtIndexPath", &UICollectionViewDelegate::collectionView_shouldDeselectItemAtIndexPath, c,
            p);
    }
    void collectionView_didSelectItemAtIndexPath(UICollectionView& c, const NSIndexPath& p) override
    {
        forward("collectionView_didSelectItemAtIndexPath", &UICollectionViewDelegate::collectionView_didSelectItemAtIndexPath, c, p);
    }
    void collectionView_didDeselectItemAtIndexPath(UICollectionView& c, const NSIndexPath& p) override
    {
        forward("collectionView_didDeselectItemAtIndexPath", &UICollectionViewDelegate::collectionView_didDeselectItemAtIndexPath, c, p);
    }
    // In the collection calls c is the collection view and the cell has its own name, whereas in
    // the table calls c is the cell.
    void collectionView_willDisplayCell_forItemAtIndexPath(UICollectionView& c, UICollectionViewCell& cell, const NSIndexPath& p) override
    {
        forward("collectionView_willDisplayCell_forItemAtIndexPath", &UICollectionViewDelegate::collectionView_willDisplayCell_forItemAtIndexPath,
            c, cell, p);
    }
    void collectionView_didEndDisplayingCell_forItemAtIndexPath(UICollectionView& c, UICollectionViewCell& cell, const NSIndexPath& p) override
    {
        forward("collectionView_didEndDisplayingCell_forItemAtIndexPath",
            &UICollectionViewDelegate::collectionView_didEndDisplayingCell_forItemAtIndexPath, c, cell, p);
    }
    CGSize collectionView_layout_sizeForItemAtIndexPath(UICollectionView& c, UICollectionViewFlowLayout& l, const NSIndexPath& p) override
    {
        // Needs a target that speaks the flow layout protocol. A receiver that implements just
        // UICollectionViewDelegate does not match, and the size then comes from the protocol's
        // default.
        return forward("collectionView_layout_sizeForItemAtIndexPath", &UICollectionViewDelegateFlowLayout::collectionView_layout_sizeForItemAtIndexPath,
            c, l, p);
    }
    UIEdgeInsets collectionView_layout_insetForSectionAtIndex(UICollectionView& c, UICollectionViewFlowLayout& l, long section) override
    {
        return forward("collectionView_layout_insetForSectionAtIndex", &UICollectionViewDelegateFlowLayout::collectionView_layout_insetForSectionAtIndex,
            c, l, section);
    }
    CGFloat collectionView_layout_minimumLineSpacingForSectionAtIndex(UICollectionView& c, UICollectionViewFlowLayout& l, long section) override
    {
        // The line spacing and the item spacing below are looked up separately, so the middle man
        // can answer one while the receiver supplies the other.
        return forward("collectionView_layout_minimumLineSpacingForSectionAtIndex",
            &UICollectionViewDelegateFlowLayout::collectionView_layout_minimumLineSpacingForSectionAtIndex, c, l, section);
    }
    CGFloat collectionView_layout_minimumInteritemSpacingForSectionAtIndex(UICollectionView& c, UICollectionViewFlowLayout& l, long section) override
    {
        return forward("collectionView_layout_minimumInteritemSpacingForSectionAtIndex",
            &UICollectionViewDelegateFlowLayout::collectionView_layout_minimumInteritemSpacingForSectionAtIndex, c, l, section);
    }
    CGSize collectionView_layout_referenceSizeForHeaderInSection(UICollectionView& c, UICollectionViewFlowLayout& l, long section) override
    {
        // Header and footer sizes are also separate selectors; a middle man who wants both has to
        // answer to both names.
        return forward("collectionView_layout_referenceSizeForHeaderInSection",
            &UICollectionViewDelegateFlowLayout::collectionView_layout_referenceSizeForHeaderInSection, c, l, section);
    }
    CGSize collectionView_layout_referenceSizeForFooterInSection(UICollectionView& c, UICollectionViewFlowLayout& l, long section) override
    {
        return forward("collectionView_layout_referenceSizeForFooterInSection",
            &UICollectionViewDelegateFlowLayout::collectionView_layout_referenceSizeForFooterInSection, c, l, section);
    }

private:
    // The middle man when it answers, else the receiver when it speaks the
    // protocol, else the protocol's own default answer.
    template<typename Protocol, typename Result, typename... Parameters, typename... Arguments>
    Result forward(std::string_view selector, Result (Protocol::*method)(Parameters...), Arguments&&... arguments)
    {
        // The middle man is asked by name first, because inheriting a protocol gives him every
        // method, including those he does not mean to handle.
        if (m_middleMan && m_middleMan->respondsToSelector(selector)) {
            // Answering the name is not enough: he must also be of the protocol's type. If the
            // cast fails, control drops to the receiver instead of ending here.
            if (auto* target = dynamic_cast<Protocol*>(m_middleMan))
                return (target->*method)(std::forward<Arguments>(arguments)...);
        }
        // The locked pointer keeps the receiver alive until its method returns. Its type alone is
        // tested, not the selector, so a receiver that does not handle the call runs the
        // implementation it inherits.
        if (auto receiver = std::dynamic_pointer_cast<Protocol>(m_receiver.lock()))
            return ((*receiver).*method)(std::forward<Arguments>(arguments)...);
        // Created on first use and kept, one for each instantiation of this template. It requires
        // that Protocol can be built on its own, so a protocol with pure virtual methods would not
        // compile here.
        static Protocol defaults;
        return (defaults.*method)(std::forward<Arguments>(arguments)...);
    }

    // Weak, so the interceptor does not prolong the life of the owner's delegate.
    std::weak_ptr<UIScrollViewDelegate> m_receiver;
    // A plain pointer because the middle man owns the interceptor; a shared one would close a
    // cycle and keep both alive.
    NSObjectProtocol* m_middleMan { nullptr };
};
