#pragma once

#include <string>

// What one promotion card of the multi-ad cell shows for an item.
struct AdCardContent {
    std::string title;
    std::string introduction;
    std::string iconUrl;
    std::string buttonText;
    // Hexadecimal RGB text, "ffb108".
    std::string buttonColor;
    bool giftBadge = false;
    bool liveBadge = false;
};
