#pragma once

// Hands the front page to the tab bar as the first tab's screen, the web
// activity page to the router and the daily suggestion-database download
// to the start-up.
void registerFrontPageFeature();
