#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/ui/TextEditor.h"

#include <optional>
#include <string>

// What the window host and the test driver type into: the first responder,
// when it takes text. insertText("\n") is the return key. The marked text
// is the input method's pre-edit: shown at the caret, underlined, not yet
// part of the text (no change is reported for it); insertText commits text
// in its place, unmarkText commits the marked text itself, and an empty
// marked text cancels the pre-edit. The selected range inside the marked
// text is kept by the input method; the caret is drawn after it.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;

    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;

    virtual void setMarkedText_selectedRange(const std::string& markedText, NSRange selectedRange) = 0;
    virtual void unmarkText() = 0;
    virtual const std::string& markedText() const = 0;

    // The editing keys of a desktop keyboard; an input without a caret of
    // its own ignores them.
    virtual void deleteForward() { }
    virtual void moveCaret(TextMotion, bool /* extendSelection */) { }
    virtual void selectAll() { }
    // The selected text for the clipboard; nothing when there is no
    // selection or the text must not leave the input (secure entry).
    virtual std::optional<std::string> textToCopy() const { return std::nullopt; }
};

enum class UIKeyboardType : long {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    DecimalPad = 8,
    Twitter = 9,
    WebSearch = 10,
};

enum class UIReturnKeyType : long {
    Default = 0,
    Go = 1,
    Google = 2,
    Join = 3,
    Next = 4,
    Route = 5,
    Search = 6,
    Send = 7,
    Yahoo = 8,
    Done = 9,
    EmergencyCall = 10,
};
