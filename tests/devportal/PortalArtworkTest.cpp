/*
 * Draws pictures through PortalArtwork and checks what comes back after decoding, not just that
 * bytes came back. Most tests go through fromPath, which takes the kind, size and file name of an
 * address as text and fills in the content type; one calls draw directly. Two counting helpers
 * turn a decoded picture into numbers: the spread of its colours, and the white pixels near its
 * lower edge. The tests share no state, and each hands fromPath a content type string of its own
 * to fill.
 */
#include "devportal/PortalArtwork.h"
#include "foundation/imageloader/UIImage+GIF.h"
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// How many colours a grid of samples over the picture finds: a drawn scene
// or tile has many, an empty or flat picture one or two.
size_t coloursOf(const CGImage& bitmap)
{
    std::set<std::tuple<int, int, int, int>> colours;
    // The samples lie at the centres of an 8 by 8 grid, so none falls on the picture's border: at
    // a width of 320 the columns read are 20, 60 and so on up to 300.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            CGPixel pixel = bitmap.pixelAt(bitmap.width() * (2 * column + 1) / 16, bitmap.height() * (2 * row + 1) / 16);
            // Dividing folds near shades together, so slight noise from JPEG coding adds few
            // colours: reds of 200 and 207 both become 25. Alpha is folded more coarsely still.
            colours.emplace(pixel.red / 8, pixel.green / 8, pixel.blue / 8, pixel.alpha / 64);
        }
    }
    return colours.size();
}

// The white text pixels of the bottom fifth, where lists lay their tags.
size_t whitePixelsAtTheFoot(const CGImage& bitmap)
{
    size_t white = 0;
    // A height of 180 gives a start at row 144, so the last 36 rows are read.
    for (int y = bitmap.height() * 4 / 5; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            CGPixel pixel = bitmap.pixelAt(x, y);
            white += pixel.red > 230 && pixel.green > 230 && pixel.blue > 230;
        }
    }
    return white;
}

// One address in its three parts, then what it must give. The expected width and height stand
// apart from the size asked because a file name can carry a size that wins over it.
struct Drawn {
    const char* kind;
    const char* size;
    const char* file;
    const char* contentType;
    int width;
    int height;
};

}

TEST(PortalArtworkTest, EachKindDrawsContentAtItsSizeTheSameEveryTime)
{
    // The row whose name ends in _320_180 asks for 640x360 and must come out as 320x180. The last
    // row's name has a second ending after its first .jpg, and the size asked still holds.
    const Drawn cases[] = {
        { "scene", "640x360", "《剑影江湖》新版本上线.jpg", "image/jpeg", 640, 360 },
        { "scene", "400x640", "角色立绘.jpg", "image/jpeg", 400, 640 },
        { "banner", "750x290", "冬季盛典.jpg", "image/jpeg", 750, 290 },
        { "icon", "120x120", "《星海远航》.png", "image/png", 120, 120 },
        { "avatar", "80x80", "风行者.png", "image/png", 80, 80 },
        { "cover", "320x180", "像素农场新手教学.jpg", "image/jpeg", 320, 180 },
        { "scene", "640x360", "截图_320_180.jpg", "image/jpeg", 320, 180 },
        { "scene", "240x180", "新闻.jpg!a-3-140x.jpg", "image/jpeg", 240, 180 },
    };
    for (const auto& drawn : cases) {
        std::string contentType;
        // The same address is drawn twice and compared byte by byte, so a drawing that took in the
        // time or a random number would fail here.
        auto first = PortalArtwork::fromPath(drawn.kind, drawn.size, drawn.file, contentType);
        auto second = PortalArtwork::fromPath(drawn.kind, drawn.size, drawn.file, contentType);
        ASSERT_TRUE(first && second) << drawn.file;
        EXPECT_EQ(*first, *second) << drawn.file;
        EXPECT_EQ(contentType, drawn.contentType) << drawn.file;
        auto picture = UIImage::imageWithData(*first);
        ASSERT_TRUE(picture) << drawn.file;
        EXPECT_EQ(picture->CGImage()->width(), drawn.width) << drawn.file;
        EXPECT_EQ(picture->CGImage()->height(), drawn.height) << drawn.file;
        EXPECT_GE(coloursOf(*picture->CGImage()), 6u) << drawn.file;
    }
}

TEST(PortalArtworkTest, AVideoCoverLeavesItsFootToTheListsTags)
{
    std::string contentType;
    // Title and size are the same for both, so only the kind can explain a difference. The scene
    // must have white pixels at its foot: that shows the count can find them, and gives the
    // cover's zero its meaning.
    auto scene = UIImage::imageWithData(*PortalArtwork::fromPath("scene", "320x180", "像素农场新手教学.png", contentType));
    auto cover = UIImage::imageWithData(*PortalArtwork::fromPath("cover", "320x180", "像素农场新手教学.png", contentType));
    ASSERT_TRUE(scene && cover);
    EXPECT_GT(whitePixelsAtTheFoot(*scene->CGImage()), 0u);
    EXPECT_EQ(whitePixelsAtTheFoot(*cover->CGImage()), 0u);
}

TEST(PortalArtworkTest, TitlesGiveDifferentPictures)
{
    auto one = PortalArtwork::draw(PortalArtwork::Kind::Icon, 96, 96, "剑影江湖", PortalArtwork::Format::PNG);
    auto other = PortalArtwork::draw(PortalArtwork::Kind::Icon, 96, 96, "星海远航", PortalArtwork::Format::PNG);
    ASSERT_TRUE(one && other);
    EXPECT_NE(*one, *other);
}

TEST(PortalArtworkTest, TheMotionPictureIsAnAnimatedGif)
{
    std::string contentType;
    auto bytes = PortalArtwork::fromPath("motion", "160x120", "队友：我马上到.gif", contentType);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(contentType, "image/gif");
    auto animated = kv_animatedGIFWithData(ByteView(bytes->data(), bytes->size()));
    ASSERT_TRUE(animated);
    // Two frames are the least that can move; the check also comes before front(), which needs a
    // list that is not empty.
    ASSERT_GE(animated->images().size(), 2u);
    EXPECT_GT(animated->duration(), 0);
    EXPECT_GE(coloursOf(*animated->images().front()->CGImage()), 6u);
}

TEST(PortalArtworkTest, BadAddressesDrawNothing)
{
    // Each row spoils one thing: the kind, a size that lacks its height, is zero, too large or
    // negative, or an ending the kind does not draw. GIF and motion go only with each other. The
    // last row's size is good, but its name carries 99999 by 2, so a size from the name is held to
    // limits too.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "poster", "64x64", "a.jpg" },
        { "scene", "64", "a.jpg" },
        { "scene", "0x64", "a.jpg" },
        { "scene", "64x9000", "a.jpg" },
        { "scene", "64x-4", "a.jpg" },
        { "scene", "64x64", "a.bmp" },
        { "scene", "64x64", "noextension" },
        { "scene", "64x64", "a.gif" },
        { "motion", "64x64", "a.jpg" },
        { "scene", "64x64", "a_99999_2.jpg" },
    };
    for (const auto& [kind, size, file] : cases) {
        std::string contentType;
        EXPECT_FALSE(PortalArtwork::fromPath(kind, size, file, contentType)) << kind << " " << size << " " << file;
    }
}
