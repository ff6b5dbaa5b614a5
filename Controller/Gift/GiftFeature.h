#pragma once

// Hands the gift screens to the router and installs the site identity's
// cookies on every mobile-game request. Main thread, at start-up.
void registerGiftFeature();
