#pragma once

#include <string>

// The pictures of a zone's category menu (its bar button, section arrows,
// sub-menu buttons and separator), the ranked strategy rows and the older
// page of subscribed zones.
bool drawStrategyCategoryPictures(const std::string& folder);
