/*
 * Works out a row's height once, when the row is made, so rows already made keep theirs if the
 * screen's width changes later. A kind without a case, such as 18, gets 0.
 */
#include "Controller/FrontPage/HeadPageDataModel.h"

#include "platform/ui/UIScreen.h"

HeadPageDataModel::HeadPageDataModel(int64_t key, int64_t cellHeight)
    : height(cellHeight != 0 ? cellHeight : defaultHeight(key))
    , key(key)
{
}

int64_t HeadPageDataModel::scaled(double length)
{
    // On a 375-point screen a length of 125 comes to 146.48 and is cut to 146.
    return static_cast<int64_t>(UIScreen::mainScreen().bounds().size.width / 320.0 * length);
}

int64_t HeadPageDataModel::defaultHeight(int64_t key)
{
    switch (key) {
    case 1:
    case 20:
        return scaled(125);
    case 2:
        return scaled(153);
    case 3:
        return 36;
    case 4:
        return 160;
    case 5:
        return 84;
    case 6:
        return 28;
    case 7:
        return 71;
    case 8:
        return 192;
    case 9:
    case 11:
    case 13:
    case 15:
        return 40;
    case 10:
        return 135;
    case 12:
        return 82;
    case 14:
        return 145;
    case 16:
        return 115;
    case 17:
        return scaled(101);
    case 19:
        return 116;
    default:
        return 0;
    }
}
