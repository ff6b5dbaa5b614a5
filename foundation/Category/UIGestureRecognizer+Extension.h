#pragma once

class UIGestureRecognizer;

// Ends the gesture in progress: the recognizer is switched off and back to
// its former enabled state.
void cancel(UIGestureRecognizer& recognizer);
