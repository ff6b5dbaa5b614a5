#pragma once

#include <string>

// The pictures of the news and picture screens: row badges and marks, rank
// medals, bar buttons of the article and picture screens and the
// placeholders of their pictures.
bool drawNewsPictures(const std::string& folder);
