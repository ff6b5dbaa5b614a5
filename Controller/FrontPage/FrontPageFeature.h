#pragma once

// Hands the front page and the trade page to the tab bar as the first and
// the trade tab's screens, the web activity and trade pages and the
// activity list to the router and the daily suggestion-database download
// to the start-up.
void registerFrontPageFeature();
