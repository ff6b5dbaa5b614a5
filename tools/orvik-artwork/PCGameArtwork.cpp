/*
 * Writes two flat button faces and two loading placeholders into the given folder. The two helpers
 * return painters that keep their own copy of a colour or a size, and writePicture is given one
 * for each picture. Every picture is attempted even after a failure, and the result is true only
 * if all succeeded.
 */
#include "tools/orvik-artwork/PCGameArtwork.h"

#include "tools/orvik-artwork/ArtworkCanvas.h"

#include <algorithm>

namespace {

const UIColor kSubscribe(0.941, 0.384, 0.224, 1); // f06239
const UIColor kDisabled(0.867, 0.867, 0.867, 1);  // dddddd
const UIColor kField(0.95, 0.95, 0.95, 1);

// A grey field with the app's mark in its middle, for pictures still loading.
Painter placeholder(CGSize size)
{
    return [size](CGContext& c) {
        c.setFillColor(kField);
        c.fillRect(CGRectMake(0, 0, size.width, size.height));
        // The shorter side sets the mark: 150 by 133 gives 53.2, placed at (48.4, 39.9).
        CGFloat mark = std::min(size.width, size.height) * 0.4;
        fillRoundedRect(c, CGRectMake((size.width - mark) / 2, (size.height - mark) / 2, mark, mark), mark / 5, kLightGrey);
        drawCentredText("orvik", CGRectMake(0, (size.height - mark * 0.3) / 2 - 1, size.width, mark * 0.4), UIFont::boldSystemFontOfSize(mark * 0.24),
            kWhite);
    };
}

Painter buttonFace(const UIColor& color)
{
    // The face is always 150 by 35, so callers have to pass writePicture that same size.
    return [color](CGContext& c) { fillRoundedRect(c, CGRectMake(0, 0, 150, 35), 2, color); };
}

} // namespace

bool drawPCGamePictures(const std::string& folder)
{
    bool ok = writePicture(folder, "pcgame_subscribe", CGSizeMake(150, 35), buttonFace(kSubscribe));
    ok &= writePicture(folder, "pcgame_disable", CGSizeMake(150, 35), buttonFace(kDisabled));
    ok &= writePicture(folder, "placeholder-big", CGSizeMake(320, 200), placeholder(CGSizeMake(320, 200)));
    ok &= writePicture(folder, "placeholder_300_266", CGSizeMake(150, 133), placeholder(CGSizeMake(150, 133)));
    return ok;
}
