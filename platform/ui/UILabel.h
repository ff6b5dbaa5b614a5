#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

#include <optional>
#include <string>

// Text in a view. Measures and draws through TextLayout (Pango), so
// sizeThatFits and the number of lines follow the real fonts. The text is
// centred vertically in the bounds and clipped to them. Defaults as on the
// platform: system font of 17, black, one line, truncated at the tail, no
// background, no user interaction.
//
// adjustsFontSizeToFitWidth shrinks the font (not below pointSize x
// minimumScaleFactor; a factor of 0 means no shrinking) until one line fits
// the width, or several lines fit the height.
class UILabel : public UIView {
public:
    UILabel();
    explicit UILabel(const CGRect& frame);

    const std::string& text() const;
    void setText(const std::string& text);
    // Replaces the plain text; text() then answers its string.
    const std::optional<NSAttributedString>& attributedText() const { return m_attributedText; }
    void setAttributedText(const std::optional<NSAttributedString>& text);

    const UIFont& font() const { return m_font; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return m_textColor; }
    void setTextColor(const UIColor& color);
    const std::optional<UIColor>& highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(const std::optional<UIColor>& color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    long numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(long lines);
    NSLineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    CGFloat minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(CGFloat factor);
    // A text shadow, drawn when a colour is set.
    const std::optional<UIColor>& shadowColor() const { return m_textShadowColor; }
    void setShadowColor(const std::optional<UIColor>& color);
    CGSize shadowOffset() const { return m_textShadowOffset; }
    void setShadowOffset(CGSize offset);

    // Whole points, as the platform answers. A one-line label answers the
    // width of its whole text; others wrap within size.width.
    CGSize sizeThatFits(CGSize size) const override;
    CGRect textRectForBounds_limitedToNumberOfLines(const CGRect& bounds, long numberOfLines) const;
    // The font the text is drawn in: the label's font, shrunk when it
    // adjusts to fit.
    UIFont fontForDrawing() const;

    void drawRect(const CGRect& rect) override;
    virtual void drawTextInRect(const CGRect& rect);

private:
    NSParagraphStyle paragraphStyle(long numberOfLines) const;
    TextLayout::Metrics measure(CGSize bounds, long numberOfLines, const UIFont& font) const;
    bool fits(CGSize bounds, const UIFont& font) const;
    void drawText(const CGRect& rect, const UIFont& font, const UIColor& color, const NSParagraphStyle& style);
    void textChanged();

    std::string m_text;
    std::optional<NSAttributedString> m_attributedText;
    UIFont m_font { UIFont::systemFontOfSize(17) };
    UIColor m_textColor { UIColor::blackColor() };
    std::optional<UIColor> m_highlightedTextColor;
    bool m_highlighted { false };
    bool m_enabled { true };
    NSTextAlignment m_alignment { NSTextAlignment::Natural };
    long m_numberOfLines { 1 };
    NSLineBreakMode m_lineBreakMode { NSLineBreakMode::ByTruncatingTail };
    bool m_adjustsFontSize { false };
    CGFloat m_minimumScaleFactor { 0 };
    std::optional<UIColor> m_textShadowColor;
    CGSize m_textShadowOffset { 0, -1 };
};
