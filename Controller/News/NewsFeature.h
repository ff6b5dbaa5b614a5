#pragma once

// Hands the news and picture screens to the router and the ads' click to
// the shell's hooks. Main thread, at start-up.
void registerNewsFeature();
