#pragma once

// Hands the comment service's set-up to the launch (the client id and
// secret from the settings, then the built-in token). Main thread.
void registerCommentFeature();
