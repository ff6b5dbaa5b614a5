#pragma once

#include "platform/ui/UIColor.h"

#include <memory>
#include <string>

class ModelBase;

// What the front page's cells share: their colours and sizes, and the two
// kinds of ad records they show side by side.

// A colour of 8-bit components.
UIColor frontPageRGB(int red, int green, int blue);
// The screen width cut to whole points.
double frontPageWidth();
// The picture of an ad item: the first ad's picture of a content-API slot,
// the picture of an ad-server ad; "" for anything else.
std::string frontPageAdPicture(const ModelBase& item);
// The show and click reports and actions of either kind of ad; nothing for
// other items. A slot without ads reports nothing.
void showFrontPageAd(ModelBase& item);
void clickFrontPageAd(ModelBase& item);
bool isServerAd(const ModelBase& item);
