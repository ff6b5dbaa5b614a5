/*
 * Draws pictures whose colours and shapes follow from a hash of the title. A path goes through
 * fromPath, which settles kind, format, title and size, and then through draw, which checks the
 * size and the pairing of kind and format. drawFrame paints one frame on a Cairo surface with the
 * helper for its kind. That surface leaves as a PNG straight from Cairo, or as plain RGB rows for
 * the JPEG and GIF encoders in PortalPictures. fromPath and draw answer nothing for a request they
 * cannot meet.
 */
#include "devportal/PortalArtwork.h"

#include "devportal/PortalPictures.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

constexpr int kSmallestSide = 8;
constexpr int kLargestSide = 2048;
// draw divides by one less than this to spread the phase over 0 to 1, so it must stay at least 2.
constexpr int kMotionFrames = 8;
constexpr int kMotionDelayCentiseconds = 12;
constexpr const char* kFontFamily = "Noto Sans CJK SC";
// Upper limits on the luminance of an icon's two gradient ends; dimmedTo darkens a colour that
// exceeds them.
constexpr double kIconLightest = 0.18;
constexpr double kIconDarkest = 0.07;
constexpr double kIconGlyphAlpha = 0.5;

// Channels run from 0 to 1, gamma-encoded (sRGB) and not multiplied by alpha.
struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// FNV-1a: a stable hash, the same on every machine and run.
uint32_t hashOf(std::string_view text)
{
    uint32_t hash = 2166136261u;
    // Bytes are taken as unsigned, since a signed char would spread its sign over the hash for
    // Chinese text. An empty title keeps the starting value, which gives hue 61.
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

// Turns hue in degrees, saturation and lightness (HSL) into red, green and blue. The hue may pass
// 360 but must not be negative: fmod keeps the sign, and the sector index could then fall before
// the array.
Colour colourOfHue(double hue, double saturation, double lightness)
{
    hue = std::fmod(hue, 360.0);
    // The spread between the strongest and the weakest channel; `base` then shifts all three to
    // the wanted lightness. Saturation 0.55 at lightness 0.62 gives a chroma of 0.418 and a base
    // of 0.411, so the channels lie between 0.411 and 0.829.
    double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
    double side = chroma * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    double base = lightness - chroma / 2;
    // One entry for each 60 degrees. Hue 30 at full saturation and half lightness falls in the
    // first with a side of 0.5: red 1, green 0.5, blue 0.
    Colour colours[] = { { chroma, side, 0 }, { side, chroma, 0 }, { 0, chroma, side }, { 0, side, chroma }, { side, 0, chroma }, { chroma, 0, side } };
    Colour colour = colours[static_cast<int>(hue / 60.0) % 6];
    return { colour.red + base, colour.green + base, colour.blue + base };
}

// The share of light a colour gives off as the eye sees it (relative
// luminance, 0 black to 1 white).
double luminanceOf(const Colour& colour)
{
    // The weights hold for linear light, so the sRGB gamma is undone first.
    auto linear = [](double channel) { return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// The colour darkened, its hue kept, until it gives off at most `most`.
Colour dimmedTo(Colour colour, double most)
{
    // One factor for all three channels keeps their ratios and so the hue. A colour already within
    // the limit comes back unchanged. The limit must not be negative, or the loop would never end.
    while (luminanceOf(colour) > most) {
        colour.red *= 0.95;
        colour.green *= 0.95;
        colour.blue *= 0.95;
    }
    return colour;
}

void setColour(cairo_t* cairo, const Colour& colour, double alpha = 1)
{
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, alpha);
}

// The first character that is not an opening bracket or a space: a game's
// tile shows "剑" for "《剑影》".
std::string firstCharacterOf(const std::string& title)
{
    static const std::string_view skipped[] = { "《", "【", "「", "（", "(", "[", " ", "\"" };
    size_t at = 0;
    while (at < title.size()) {
        auto rest = std::string_view(title).substr(at);
        auto match = std::find_if(std::begin(skipped), std::end(skipped), [&](std::string_view each) { return rest.starts_with(each); });
        if (match == std::end(skipped))
            break;
        at += match->size();
    }
    // An empty title, or one made only of skipped characters, still gets a character to show.
    if (at >= title.size())
        return "游";
    // The lead byte tells the length of a UTF-8 character. For "《剑影》" the loop stops at byte 3,
    // where 0xE5 means three bytes, "剑". The title must be valid UTF-8 for the cut to fall in the
    // right place.
    auto lead = static_cast<unsigned char>(title[at]);
    size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    return title.substr(at, length);
}

using Layout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

Layout layoutOf(cairo_t* cairo, const std::string& text, double pixelSize, bool bold)
{
    Layout layout(pango_cairo_create_layout(cairo), &g_object_unref);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFontFamily);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, std::max(1.0, pixelSize) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

// Text in a box: wrapped to its width, at most `lines` lines, the rest
// ellipsised.
void drawText(cairo_t* cairo, const std::string& text, double x, double y, double width, double pixelSize, int lines, bool centred, const Colour& colour)
{
    auto layout = layoutOf(cairo, text, pixelSize, true);
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    // Pango takes a negative height as a number of lines; a positive one would be a height in its
    // own units.
    pango_layout_set_height(layout.get(), -lines);
    pango_layout_set_alignment(layout.get(), centred ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    // A soft shadow keeps light text readable on any part of a gradient.
    cairo_move_to(cairo, x + pixelSize / 16, y + pixelSize / 16);
    cairo_set_source_rgba(cairo, 0, 0, 0, 0.35);
    pango_cairo_show_layout(cairo, layout.get());
    cairo_move_to(cairo, x, y);
    setColour(cairo, colour);
    pango_cairo_show_layout(cairo, layout.get());
}

// One character centred in a square of side `side` at (x, y).
void drawGlyph(cairo_t* cairo, const std::string& character, double x, double y, double side, const Colour& colour, double alpha = 1)
{
    auto layout = layoutOf(cairo, character, side * 0.55, true);
    PangoRectangle ink;
    // The ink box is centred, not the logical one, and its offset is taken off because it need not
    // start at the layout's origin: ink 50 wide starting at 2, in a side of 100, is drawn from x +
    // 23.
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    cairo_move_to(cairo, x + (side - ink.width) / 2 - ink.x, y + (side - ink.height) / 2 - ink.y);
    setColour(cairo, colour, alpha);
    pango_cairo_show_layout(cairo, layout.get());
}

// Only lays the path, clockwise from the top right corner, for the caller to fill; Cairo joins one
// arc to the next with a straight line. The radius must not exceed half the shorter side.
void roundedRectangle(cairo_t* cairo, double x, double y, double width, double height, double radius)
{
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cairo, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cairo, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cairo, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
}

// The two points give the axis along which the colour changes; the area filled is the whole
// rectangle from the origin.
void fillGradient(cairo_t* cairo, double x0, double y0, double x1, double y1, const Colour& from, const Colour& to, double width, double height)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, from.red, from.green, from.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, to.red, to.green, to.blue);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_set_source(cairo, gradient);
    cairo_fill(cairo);
    cairo_pattern_destroy(gradient);
}

// A hill line across the picture, its crests placed by the seed.
void fillHills(cairo_t* cairo, double width, double height, double top, uint32_t seed, const Colour& colour)
{
    cairo_move_to(cairo, 0, height);
    cairo_line_to(cairo, 0, top);
    int crests = 3 + static_cast<int>(seed % 3);
    for (int crest = 0; crest < crests; ++crest) {
        double from = width * crest / crests;
        double to = width * (crest + 1) / crests;
        // Between 0.08 and 0.20 of the height. Both control points sit at this rise, and such a
        // curve reaches three quarters of it: a rise of 36 puts the crest 27 above `top`.
        double rise = height * (0.08 + ((seed >> (crest * 3)) % 7) * 0.02);
        cairo_curve_to(cairo, from + (to - from) / 3, top - rise, from + 2 * (to - from) / 3, top - rise, to, top);
    }
    cairo_line_to(cairo, width, height);
    cairo_close_path(cairo);
    setColour(cairo, colour);
    cairo_fill(cairo);
}

// `phase` from 0 to 1 moves the sun across the sky (the animated frames).
void drawScene(cairo_t* cairo, int width, int height, const std::string& title, uint32_t seed, double phase, bool withTitle)
{
    double hue = seed % 360;
    // Painted from back to front, so the order matters: sky, sun, far hills, near hills, then the
    // title on its dark band.
    fillGradient(cairo, 0, 0, 0, height, colourOfHue(hue, 0.55, 0.62), colourOfHue(hue + 35, 0.6, 0.4), width, height);
    double sunX = width * (0.2 + 0.6 * phase);
    setColour(cairo, colourOfHue(hue + 180, 0.8, 0.85), 0.85);
    cairo_arc(cairo, sunX, height * 0.3, std::min(width, height) * 0.12, 0, 2 * M_PI);
    cairo_fill(cairo);
    fillHills(cairo, width, height, height * 0.62, seed, colourOfHue(hue + 70, 0.35, 0.38));
    fillHills(cairo, width, height, height * 0.78, seed >> 11, colourOfHue(hue + 90, 0.3, 0.25));
    if (!withTitle)
        return;
    double text = std::clamp(height / 9.0, 9.0, width / 12.0);
    cairo_rectangle(cairo, 0, height - text * 2.0, width, text * 2.0);
    cairo_set_source_rgba(cairo, 0, 0, 0, 0.3);
    cairo_fill(cairo);
    drawText(cairo, title, text * 0.6, height - text * 1.65, width - text * 1.2, text, 1, false, { 1, 1, 1 });
}

void drawBanner(cairo_t* cairo, int width, int height, const std::string& title, uint32_t seed)
{
    double hue = seed % 360;
    fillGradient(cairo, 0, 0, width, height, colourOfHue(hue, 0.7, 0.5), colourOfHue(hue + 60, 0.65, 0.35), width, height);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.12);
    // Each stripe leans left by half the height towards its foot. The last starts at 1.05 of the
    // width, so at most its lower part shows.
    for (int stripe = 0; stripe < 6; ++stripe) {
        double x = width * (0.45 + stripe * 0.12);
        cairo_move_to(cairo, x, 0);
        cairo_line_to(cairo, x + height * 0.5, 0);
        cairo_line_to(cairo, x, height);
        cairo_line_to(cairo, x - height * 0.5, height);
        cairo_close_path(cairo);
        cairo_fill(cairo);
    }
    double text = std::clamp(height / 5.0, 10.0, width / 10.0);
    // The box is placed for two lines of 1.4 times the text size each, so a title of one line sits
    // above the middle.
    drawText(cairo, title, width * 0.06, (height - text * 2.8) / 2, width * 0.75, text, 2, false, { 1, 1, 1 });
}

void drawIcon(cairo_t* cairo, int width, int height, const std::string& title, uint32_t seed)
{
    double side = std::min(width, height);
    double x = (width - side) / 2;
    double y = (height - side) / 2;
    double hue = seed % 360;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x, y, x + side, y + side);
    // How much is taken off depends on the hue: a yellow start, luminance about 0.71, is darkened
    // to 0.18 or less, while a blue one, about 0.09, stays as it is.
    Colour from = dimmedTo(colourOfHue(hue, 0.75, 0.55), kIconLightest);
    Colour to = dimmedTo(colourOfHue(hue + 40, 0.8, 0.4), kIconDarkest);
    cairo_pattern_add_color_stop_rgb(gradient, 0, from.red, from.green, from.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, to.red, to.green, to.blue);
    roundedRectangle(cairo, x, y, side, side, side * 0.22);
    cairo_set_source(cairo, gradient);
    cairo_fill(cairo);
    cairo_pattern_destroy(gradient);
    drawGlyph(cairo, firstCharacterOf(title), x, y, side, { 1, 1, 1 }, kIconGlyphAlpha);
}

void drawAvatar(cairo_t* cairo, int width, int height, const std::string& title, uint32_t seed)
{
    double side = std::min(width, height);
    double x = (width - side) / 2;
    double y = (height - side) / 2;
    setColour(cairo, colourOfHue(seed % 360, 0.45, 0.55));
    cairo_arc(cairo, width / 2.0, height / 2.0, side / 2, 0, 2 * M_PI);
    cairo_fill(cairo);
    drawGlyph(cairo, firstCharacterOf(title), x, y, side, { 1, 1, 1 });
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Draws one frame of `kind` on white (or on nothing, for PNG tiles).
Surface drawFrame(PortalArtwork::Kind kind, int width, int height, const std::string& title, bool opaque, double phase)
{
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
    cairo_t* cairo = cairo_create(surface.get());
    // A new ARGB surface is fully transparent. rgbOf drops the alpha, so without this white ground
    // the corners around an icon would come out black in a JPEG.
    if (opaque) {
        cairo_set_source_rgb(cairo, 1, 1, 1);
        cairo_paint(cairo);
    }
    // The size does not enter the seed, so a title keeps its colours at every size.
    uint32_t seed = hashOf(title);
    switch (kind) {
    case PortalArtwork::Kind::Scene:
    case PortalArtwork::Kind::Motion:
        drawScene(cairo, width, height, title, seed, phase, true);
        break;
    case PortalArtwork::Kind::Cover:
        drawScene(cairo, width, height, title, seed, phase, false);
        break;
    case PortalArtwork::Kind::Banner:
        drawBanner(cairo, width, height, title, seed);
        break;
    case PortalArtwork::Kind::Icon:
        drawIcon(cairo, width, height, title, seed);
        break;
    case PortalArtwork::Kind::Avatar:
        drawAvatar(cairo, width, height, title, seed);
        break;
    }
    cairo_destroy(cairo);
    // Cairo may still hold drawing back, and rgbOf reads the pixels directly.
    cairo_surface_flush(surface.get());
    return surface;
}

// Packs the surface into rows of three bytes a pixel, without padding. Cairo stores colours
// multiplied by their alpha, so the result is true only for an opaque surface.
std::vector<uint8_t> rgbOf(cairo_surface_t* surface)
{
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Rows are found by Cairo's own stride. A pixel is a native 32-bit word with alpha on top,
        // so the shifts work in either byte order: 0xFF336699 gives 0x33, 0x66, 0x99.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            size_t at = (static_cast<size_t>(y) * width + x) * 3;
            rgb[at] = static_cast<uint8_t>(row[x] >> 16);
            rgb[at + 1] = static_cast<uint8_t>(row[x] >> 8);
            rgb[at + 2] = static_cast<uint8_t>(row[x]);
        }
    }
    return rgb;
}

// Cairo may call this several times for one PNG, so it appends to the Bytes that draw hands over
// as `closure`.
cairo_status_t appendPngBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<Bytes*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::optional<std::pair<int, int>> sizeNamed(std::string_view size)
{
    auto cross = size.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    int width = 0;
    int height = 0;
    auto widthText = size.substr(0, cross);
    auto heightText = size.substr(cross + 1);
    auto widthRead = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
    auto heightRead = std::from_chars(heightText.data(), heightText.data() + heightText.size(), height);
    // Each number must use up its whole text, so "320x", "320x180px" and a number too big for int
    // give nothing. The range is left to draw; a negative number passes here.
    if (widthRead.ec != std::errc() || widthRead.ptr != widthText.data() + widthText.size() || heightRead.ec != std::errc() || heightRead.ptr != heightText.data() + heightText.size())
        return std::nullopt;
    return std::make_pair(width, height);
}

// The client asks for a picture at the size of its view by adding
// "_<width>_<height>" to the name, as the portal's picture hosts answer.
std::optional<std::pair<std::string, std::pair<int, int>>> sizedName(const std::string& title)
{
    auto height = title.rfind('_');
    // At position 0 there is no room for a second underscore, and height - 1 would wrap.
    if (height == std::string::npos || height == 0)
        return std::nullopt;
    auto width = title.rfind('_', height - 1);
    if (width == std::string::npos)
        return std::nullopt;
    // The two parts are joined again so that sizeNamed can judge them: "剑影_320_180" becomes
    // "320x180" and leaves "剑影", while "season_one_2" becomes "onex2" and counts as having no
    // size.
    auto size = sizeNamed(title.substr(width + 1, height - width - 1) + "x" + title.substr(height + 1));
    if (!size)
        return std::nullopt;
    return std::make_pair(title.substr(0, width), *size);
}

}

std::optional<PortalArtwork::Kind> PortalArtwork::kindNamed(std::string_view name)
{
    if (name == "scene")
        return Kind::Scene;
    if (name == "cover")
        return Kind::Cover;
    if (name == "banner")
        return Kind::Banner;
    if (name == "icon")
        return Kind::Icon;
    if (name == "avatar")
        return Kind::Avatar;
    if (name == "motion")
        return Kind::Motion;
    return std::nullopt;
}

// Case counts: "JPG" is not known, and fromPath then answers nothing.
std::optional<PortalArtwork::Format> PortalArtwork::formatNamed(std::string_view extension)
{
    if (extension == "jpg" || extension == "jpeg")
        return Format::JPEG;
    if (extension == "png")
        return Format::PNG;
    if (extension == "gif")
        return Format::GIF;
    return std::nullopt;
}

std::string PortalArtwork::contentTypeOf(Format format)
{
    switch (format) {
    case Format::JPEG:
        return "image/jpeg";
    case Format::PNG:
        return "image/png";
    case Format::GIF:
        return "image/gif";
    }
    return "application/octet-stream";
}

std::optional<Bytes> PortalArtwork::draw(Kind kind, int width, int height, const std::string& title, Format format)
{
    // Checked before a surface is made, which bounds the memory: at 2048 by 2048 the eight RGB
    // frames of a GIF already take 96 MiB.
    if (width < kSmallestSide || height < kSmallestSide || width > kLargestSide || height > kLargestSide)
        return std::nullopt;
    if ((kind == Kind::Motion) != (format == Format::GIF))
        return std::nullopt;
    if (format == Format::GIF) {
        // All frames are drawn before encoding starts, with phases 0, 1/7 and so on up to 1.
        std::vector<std::vector<uint8_t>> frames;
        for (int frame = 0; frame < kMotionFrames; ++frame)
            frames.push_back(rgbOf(drawFrame(kind, width, height, title, true, static_cast<double>(frame) / (kMotionFrames - 1)).get()));
        return PortalPictures::gifOfPixels(width, height, frames, kMotionDelayCentiseconds);
    }
    // JPEG has no alpha and gets the white ground; PNG keeps its transparency.
    auto surface = drawFrame(kind, width, height, title, format == Format::JPEG, 0);
    Bytes bytes;
    if (format == Format::JPEG)
        bytes = PortalPictures::jpegOfPixels(width, height, rgbOf(surface.get()), 88);
    else if (cairo_surface_write_to_png_stream(surface.get(), appendPngBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        bytes.clear();
    // Empty bytes mean failure for both formats; a PNG that broke off halfway was cleared above so
    // that it is not taken for a picture.
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

std::optional<Bytes> PortalArtwork::fromPath(std::string_view kind, std::string_view sizeText, std::string_view file, std::string& contentType)
{
    // "<name>.jpg!a-3-140x.jpg": the client's resize directive after "!"
    // keeps the picture's own name and format.
    file = file.substr(0, file.find('!'));
    auto kindFound = kindNamed(kind);
    auto sizeFound = sizeNamed(sizeText);
    auto dot = file.rfind('.');
    // A dot at the start would leave no title. The path's size must be readable even when the name
    // brings its own.
    if (!kindFound || !sizeFound || dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    auto format = formatNamed(file.substr(dot + 1));
    if (!format)
        return std::nullopt;
    std::string title(file.substr(0, dot));
    auto size = *sizeFound;
    // The size in the name wins over the path's. Taking it off the title before drawing keeps the
    // colours and the text the same for every size asked for.
    if (auto sized = sizedName(title)) {
        title = sized->first;
        size = sized->second;
    }
    auto bytes = draw(*kindFound, size.first, size.second, title, *format);
    if (bytes)
        contentType = contentTypeOf(*format);
    return bytes;
}
