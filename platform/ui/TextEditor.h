#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/ui/NSAttributedString.h"

#include <optional>
#include <string>
#include <utility>

// Where the editing keys move the caret: a character back or on, or to the
// start or end of the caret's line.
enum class TextMotion {
    Back,
    Forward,
    LineStart,
    LineEnd,
};

// The editable text of a text field or text view: UTF-8 text with a
// selection (the caret when empty), the input method's marked text and the
// attributes the text was set with, which any edit drops.
// Ranges count UTF-16 units and never split a character: a range that
// would cut a surrogate pair or a multi-byte sequence is widened to whole
// characters.
class TextEditor {
public:
    const std::string& text() const { return m_text; }
    // Puts the caret at the end and drops the marked text and the
    // attributes.
    void setText(std::string text);
    // The same with the attributes kept until the next edit or text.
    void setAttributedText(const std::optional<NSAttributedString>& text);
    const std::optional<NSAttributedString>& attributedText() const { return m_attributedText; }
    // The attributed text set, else the plain text in `font` and `colour`.
    NSAttributedString attributedTextOr(const UIFont& font, const UIColor& colour) const;
    unsigned long length() const;

    NSRange selectedRange() const { return m_selection; }
    void setSelectedRange(NSRange range);
    // Moves the caret by whole characters. Extending keeps the selection's
    // anchor (where it started) and moves its other end; without extending
    // a selection collapses, a character motion to the side it moves to.
    void moveCaret(TextMotion motion, bool extendSelection);
    void selectAll();
    std::string selectedText() const;

    const std::string& markedText() const { return m_markedText; }
    void setMarkedText(std::string text);
    void unmarkText() { m_markedText.clear(); }
    // Drops the marked text and answers what it was.
    std::string takeMarkedText() { return std::exchange(m_markedText, {}); }

    // What typing replaces: the selection.
    NSRange rangeForInsertion() const { return m_selection; }
    // What the delete key removes: the selection, else the character before
    // the caret (a whole emoji with its modifiers and joiners); nothing at
    // the start.
    std::optional<NSRange> rangeForDeleteBackward() const;
    // What the forward delete key removes: the selection, else the
    // character after the caret; nothing at the end.
    std::optional<NSRange> rangeForDeleteForward() const;
    // Replaces `range` (clamped to the text) and puts the caret after the
    // replacement; drops the marked text.
    void replace(NSRange range, const std::string& replacement);

    // The text as shown while editing: the marked text in place of the
    // selection. `markedStart` and `markedEnd` get its byte offsets there.
    std::string displayText(size_t* markedStart = nullptr, size_t* markedEnd = nullptr) const;
    // The caret's byte offset in displayText() (after the marked text).
    size_t caretByteOffset() const;

private:
    // Byte offsets of a range, widened to whole characters.
    std::pair<size_t, size_t> byteRange(NSRange range) const;
    // UTF-16 positions of the character boundaries around `position`;
    // nothing at the text's start or end.
    std::optional<unsigned long> characterStartBefore(unsigned long position) const;
    std::optional<unsigned long> characterEndAfter(unsigned long position) const;
    unsigned long lineStartBefore(unsigned long position) const;
    unsigned long lineEndAfter(unsigned long position) const;
    // The end of the selection that the caret keys move.
    unsigned long activeEnd() const;
    void selectBetween(unsigned long anchor, unsigned long active);

    std::string m_text;
    NSRange m_selection;
    // The end of the selection that extending keeps in place.
    unsigned long m_anchor { 0 };
    std::string m_markedText;
    std::optional<NSAttributedString> m_attributedText;
};
