#pragma once

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIViewAnimator.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CGContext;
class UIGestureRecognizer;
class UIWindow;

enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
    UIViewAutoresizingFlexibleWidth = 1 << 1,
    UIViewAutoresizingFlexibleRightMargin = 1 << 2,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum class UIViewContentMode : long {
    ScaleToFill = 0,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Where content of `contentSize` goes inside `bounds` for a content mode
// (image views, button images). Redraw behaves as ScaleToFill.
CGRect contentRectForMode(UIViewContentMode mode, CGSize contentSize, const CGRect& bounds);

// A rectangle on screen: the base of every view, control and window.
//
// Ownership. Views are always made with std::make_shared (shared_from_this
// must work once the view is in a tree). A view owns its subviews; a subview
// knows its superview by a plain pointer, cleared when it is removed or the
// superview goes away. Hierarchy calls never need the receiver to be owned
// yet, so a subclass may build its subviews in its constructor.
//
// Geometry, as on the platform. `frame` is in the superview's coordinates,
// `bounds` in the view's own (its origin scrolls the content: a subview at
// y 100 of a view whose bounds origin is (0, 40) appears 60 points below
// the view's top). `center` is the middle of the frame; `transform` is
// applied around the center. With a transform other than the identity,
// frame() is the bounding box of the transformed view; set center, bounds
// and transform instead of frame then.
//
// Layout. setNeedsLayout() marks a view; before drawing (and on
// layoutIfNeeded()) marked views get layoutSubviews(), parents before
// children. A view is marked when it is created, when its bounds change,
// when it or its superview gains a subview, and when a subview changes size.
// When the size of the bounds changes and autoresizesSubviews is on, the
// subviews' frames follow at once by their autoresizing masks: a flexible
// part of an axis (margin or size) takes the change, shared in proportion
// to the current lengths when several are flexible.
//
// Drawing. The renderer draws, for each visible view (not hidden, alpha
// above 0): shadow, background (corner radius applied), then drawRect()
// clipped to the bounds, then the subviews (clipped to the bounds when
// clipsToBounds), then the border; alpha applies to the view with its
// subviews as one picture. drawRect() draws through
// UIGraphicsGetCurrentContext(). Views redraw every frame; setNeedsDisplay()
// only asks the window host for a new frame.
//
// Animation. The animate... class methods run the block at once, so the
// final values are set when they return; the changes of center, bounds,
// frame, transform, alpha and background colour made in the block go to
// the current UIViewAnimator, which shows them over time (in a window) or
// finishes at once (headless: the completion runs on the next turn of the
// main run loop). Layer animations (addAnimation_forKey) change no
// property; they end, or are removed, through the same animator.
//
// Events. Touches go to the view that hitTest_withEvent() finds. Hidden
// views, views with alpha below 0.01 and views with user interaction off are
// skipped with their subviews, and so are points outside a view's bounds
// (also for subviews that stick out, whatever clipsToBounds says). Touch
// methods not overridden pass the touches to nextResponder(): the owning
// view controller when one is set, else the superview.
class UIView : public UIResponder {
public:
    UIView();
    explicit UIView(const CGRect& frame);
    ~UIView() override;

    // The shared pointer that owns this view (empty if none does).
    std::shared_ptr<UIView> sharedView();
    std::shared_ptr<const UIView> sharedView() const;

    // Geometry.
    CGRect frame() const;
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const { return m_bounds; }
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const;
    void setCenter(const CGPoint& center);
    CGAffineTransform transform() const { return m_transform; }
    void setTransform(const CGAffineTransform& transform);

    // Look.
    CGFloat alpha() const { return m_alpha; }
    void setAlpha(CGFloat alpha);
    bool isHidden() const { return m_hidden; }
    virtual void setHidden(bool hidden);
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    const std::optional<UIColor>& backgroundColor() const { return m_backgroundColor; }
    virtual void setBackgroundColor(const std::optional<UIColor>& color);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);
    // The view's layer properties, kept on the view.
    bool masksToBounds() const { return m_clipsToBounds; }
    void setMasksToBounds(bool masks) { setClipsToBounds(masks); }
    CGFloat cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(CGFloat radius);
    CGFloat borderWidth() const { return m_borderWidth; }
    void setBorderWidth(CGFloat width);
    // Opaque black by default, as on the platform.
    const std::optional<UIColor>& borderColor() const { return m_borderColor; }
    void setBorderColor(const std::optional<UIColor>& color);
    const std::optional<UIColor>& shadowColor() const { return m_shadowColor; }
    void setShadowColor(const std::optional<UIColor>& color);
    // (0, -3), as on the platform.
    CGSize shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(CGSize offset);
    // 0: no shadow.
    CGFloat shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(CGFloat opacity);
    CGFloat shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(CGFloat radius);
    UIViewContentMode contentMode() const { return m_contentMode; }
    void setContentMode(UIViewContentMode mode);
    // The view's own tint, else the nearest ancestor's, else system blue.
    UIColor tintColor() const;
    void setTintColor(const std::optional<UIColor>& color);
    virtual void tintColorDidChange() { }

    // Autoresizing.
    unsigned autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool autoresizes) { m_autoresizesSubviews = autoresizes; }

    // Identity.
    long tag() const { return m_tag; }
    void setTag(long tag) { m_tag = tag; }
    // This view or the first descendant with the tag, depth first.
    UIView* viewWithTag(long tag);
    const std::string& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(const std::string& label) { m_accessibilityLabel = label; }
    const std::string& accessibilityIdentifier() const { return m_accessibilityIdentifier; }
    void setAccessibilityIdentifier(const std::string& identifier) { m_accessibilityIdentifier = identifier; }

    // Interaction.
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    // While an exclusive-touch view tracks a touch no other view of the
    // window gets one, and it gets none while others track touches.
    bool isExclusiveTouch() const;
    void setExclusiveTouch(bool exclusive) { m_exclusiveTouch = exclusive; }
    // The application's rule that every view is exclusive-touch.
    static void setExclusiveTouchEverywhere(bool everywhere);
    // Off (the default): the view's touch methods see only its first touch;
    // its gesture recognizers still see all of them.
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }

    // Hierarchy. Adding a view that has another superview moves it; adding a
    // view to itself or to one of its descendants is ignored. Indexes are
    // clamped to the subview list.
    UIView* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_subviews; }
    // The window at the root of this view's tree; nullptr when there is none.
    UIWindow* window() const;
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview_atIndex(const std::shared_ptr<UIView>& view, long index);
    void insertSubview_aboveSubview(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void insertSubview_belowSubview(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    void exchangeSubviewAtIndex_withSubviewAtIndex(long first, long second);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;

    // Hooks around hierarchy changes, in the platform's order:
    // willMoveToSuperview, willMoveToWindow (for the whole moved tree), the
    // move, didMoveToWindow (whole tree), didMoveToSuperview, then the
    // superview's didAddSubview. Removal calls the old superview's
    // willRemoveSubview first.
    virtual void willMoveToSuperview(UIView* newSuperview);
    virtual void didMoveToSuperview() { }
    virtual void willMoveToWindow(UIWindow* newWindow);
    virtual void didMoveToWindow() { }
    virtual void didAddSubview(UIView* subview);
    virtual void willRemoveSubview(UIView* subview);

    // Layout.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    void layoutIfNeeded();
    virtual void layoutSubviews() { }
    // The size the view would like within `size`; a plain view answers its
    // current size.
    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();

    // Drawing.
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const CGRect& rect);
    // `rect` is the bounds; draw with UIGraphicsGetCurrentContext().
    virtual void drawRect(const CGRect& rect);
    // Whether drawRect may draw outside the bounds, as a layer's contents
    // can (an aspect-filled image); other drawing is clipped to the bounds.
    virtual bool contentMayExceedBounds() const { return false; }
    // Draws this view and its subviews in the view's own coordinates (the
    // layer's renderInContext), laying out first.
    void renderInContext(CGContext& context);

    // Hit testing and conversion. A nullptr view means window coordinates;
    // views of different windows convert through screen coordinates.
    virtual UIView* hitTest_withEvent(CGPoint point, const UIEvent* event);
    virtual bool pointInside_withEvent(CGPoint point, const UIEvent* event) const;
    CGPoint convertPoint_toView(CGPoint point, const UIView* view) const;
    CGPoint convertPoint_fromView(CGPoint point, const UIView* view) const;
    CGRect convertRect_toView(const CGRect& rect, const UIView* view) const;
    CGRect convertRect_fromView(const CGRect& rect, const UIView* view) const;

    // Gesture recognizers; the view keeps them.
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return m_gestureRecognizers; }
    // Asked before a recognizer of this view, or of an ancestor while this
    // view was touched, begins; controls refuse their ancestors' single taps.
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer);

    // Responder chain. The controller layer sets the controller that owns
    // this view as its next responder.
    UIResponder* nextResponder() const override;
    UIResponder* nextResponderOverride() const { return m_nextResponderOverride; }
    void setNextResponderOverride(UIResponder* responder) { m_nextResponderOverride = responder; }
    // A reusable view a list took off screen passes touches on to that list,
    // so a finger that was already on it when the list reloaded still ends
    // its tap in the list.
    void setDetachedNextResponder(std::weak_ptr<UIView> list) { m_detachedNextResponder = std::move(list); }

    // What the controller layer hears of the views its controllers own (views
    // with a next-responder override): a layout pass beginning and ending
    // (around layoutSubviews), and the view having moved into or out of a
    // window (after didMoveToWindow). Appearance and layout callbacks of
    // controllers hang on these.
    struct OwnerHooks {
        std::function<void(UIView& view)> willLayoutSubviews;
        std::function<void(UIView& view)> didLayoutSubviews;
        std::function<void(UIView& view)> didMoveToWindow;
    };
    static void setOwnerHooks(OwnerHooks hooks);

    // Resigns the first responder when it is this view or a descendant.
    bool endEditing(bool force);

    // What other layers keep with the view for as long as it lives, each
    // under a key of their own (a view's picture load, say): gone with the
    // view, it holds no memory of the view after it. Setting nothing removes
    // the key's object.
    std::shared_ptr<void> associatedObject(const void* key) const;
    void setAssociatedObject(const void* key, std::shared_ptr<void> object);

    // View animations (see UIViewAnimation). Completions get whether the
    // animation ran to its end.
    using Animations = std::function<void()>;
    using AnimationCompletion = std::function<void(bool finished)>;
    static void animateWithDuration_animations(double duration, const Animations& animations);
    static void animateWithDuration_animations_completion(double duration, const Animations& animations, AnimationCompletion completion);
    static void animateWithDuration_delay_options_animations_completion(double duration, double delay, unsigned long options,
        const Animations& animations, AnimationCompletion completion);
    static void animateWithDuration_delay_usingSpringWithDamping_initialSpringVelocity_options_animations_completion(double duration,
        double delay, CGFloat damping, CGFloat velocity, unsigned long options, const Animations& animations, AnimationCompletion completion);
    static void transitionWithView_duration_options_animations_completion(const std::shared_ptr<UIView>& view, double duration,
        unsigned long options, const Animations& animations, AnimationCompletion completion);
    // Puts `to` in place of `from` in from's superview (or, with
    // ShowHideTransitionViews, hides `from` and shows `to`).
    static void transitionFromView_toView_duration_options_completion(const std::shared_ptr<UIView>& from, const std::shared_ptr<UIView>& to,
        double duration, unsigned long options, AnimationCompletion completion);
    static void performWithoutAnimation(const Animations& actions);
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    // The older form: beginAnimations_context ... commitAnimations, with the
    // setters in between (default duration 0.2 s). The stop handler takes
    // the place of the delegate and its did-stop selector.
    static void beginAnimations_context(const std::string& animationID, void* context);
    static void commitAnimations();
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(UIViewAnimationCurve curve);
    static void setAnimationRepeatCount(float count);
    static void setAnimationRepeatAutoreverses(bool autoreverses);
    static void setAnimationBeginsFromCurrentState(bool begins);
    static void setAnimationDidStopHandler(std::function<void(const std::string& animationID, bool finished)> handler);

    // Layer animations, kept by key (a copy of the animation is kept; an
    // empty key is never replaced). Removing one before it ends calls its
    // didStop with false.
    void addAnimation_forKey(const std::shared_ptr<CAAnimation>& animation, const std::string& key);
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    std::shared_ptr<CAAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    // Called by the animator when a layer animation ran to its end.
    void layerAnimationDidFinish(const std::string& key, const CAAnimation* animation);

    // The value of an animatable property (what animators read and set).
    AnimatableValue animatableValue(UIViewAnimatableProperty property) const;

    // Position in the superview's coordinate space.
    CGPoint convertPointToSuperview(CGPoint point) const;
    CGPoint convertPointFromSuperview(CGPoint point) const;
    // The transform from this view's coordinates to its superview's.
    CGAffineTransform transformToSuperview() const;

private:
    struct LayerAnimation {
        std::string key;
        std::shared_ptr<CAAnimation> animation;
        bool finished { false };
    };

    void willChange(UIViewAnimatableProperty property);
    void insertSubviewAt(const std::shared_ptr<UIView>& view, size_t index);
    void detachFromSuperview();
    void notifyWillMoveToWindow(UIWindow* window);
    void notifyDidMoveToWindow();
    void setSizeChanged(CGSize oldSize);
    void resizeSubviewsWithOldSize(CGSize oldSize);
    void resizeWithOldSuperviewSize(CGSize oldSize);
    void markSubtreeNeedsLayout();
    void layoutSubtree();
    long indexOfSubview(const UIView* view) const;
    const UIView* rootView() const;
    CGPoint convertPointFromRoot(CGPoint point) const;
    bool chainIsUntransformed() const;

    CGPoint m_origin;
    CGRect m_bounds;
    CGAffineTransform m_transform;
    CGFloat m_alpha { 1 };
    bool m_hidden { false };
    bool m_opaque { true };
    std::optional<UIColor> m_backgroundColor;
    bool m_clipsToBounds { false };
    CGFloat m_cornerRadius { 0 };
    CGFloat m_borderWidth { 0 };
    std::optional<UIColor> m_borderColor { UIColor::blackColor() };
    std::optional<UIColor> m_shadowColor { UIColor::blackColor() };
    CGSize m_shadowOffset { 0, -3 };
    CGFloat m_shadowOpacity { 0 };
    CGFloat m_shadowRadius { 3 };
    UIViewContentMode m_contentMode { UIViewContentMode::ScaleToFill };
    std::optional<UIColor> m_tintColor;
    unsigned m_autoresizingMask { UIViewAutoresizingNone };
    bool m_autoresizesSubviews { true };
    long m_tag { 0 };
    std::string m_accessibilityLabel;
    std::string m_accessibilityIdentifier;
    bool m_userInteractionEnabled { true };
    bool m_exclusiveTouch { false };
    bool m_multipleTouchEnabled { false };
    UIView* m_superview { nullptr };
    std::vector<std::shared_ptr<UIView>> m_subviews;
    bool m_needsLayout { true };
    bool m_subtreeNeedsLayout { false };
    std::vector<std::shared_ptr<UIGestureRecognizer>> m_gestureRecognizers;
    UIResponder* m_nextResponderOverride { nullptr };
    std::weak_ptr<UIView> m_detachedNextResponder;
    std::vector<LayerAnimation> m_layerAnimations;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> m_associatedObjects;
};
