#pragma once

// Hooks the PC-game library into the shell at start-up: the promotion
// cards of PC games.
void registerPCGameFeature();
