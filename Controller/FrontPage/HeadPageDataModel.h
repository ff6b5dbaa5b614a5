#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ModelBase;

// The kind of a front-page row (and of the video detail's section rows).
enum HeadPageCellKey : int64_t {
    HeadPageCellBanner = 1,
    HeadPageCellEntry = 2,
    HeadPageCellHeader = 3,
    HeadPageCellNewsHeader = 6,
    HeadPageCellNews = 7,
    HeadPageCellBottom = 17,
    HeadPageCellVideoHeader = 18,
    HeadPageCellTop10 = 19,
    HeadPageCellTodayRec = 20,
};

// One row of the front page's list: what it shows, its kind and height.
// A news row's data is its item; the banner, entry, TOP10 and picks rows
// show the data manager's lists, which change only with a rebuild of the
// rows; a header row has its title.
class HeadPageDataModel {
public:
    // A height of 0 takes the kind's default height.
    HeadPageDataModel(int64_t key, int64_t cellHeight = 0);

    // The default height of a kind at the current screen width: sizes given
    // for a 320-point wide screen are scaled and cut to whole points.
    static int64_t defaultHeight(int64_t key);
    // A length given for a 320-point wide screen at the current width, cut
    // to whole points.
    static int64_t scaled(double length);

    std::shared_ptr<ModelBase> data;
    int64_t height = 0;
    int64_t key = 0;
    // A news row's place in the news list.
    int index = 0;
    // A header row's title.
    std::string title;
};
