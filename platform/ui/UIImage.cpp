/*
 * Finds, decodes and caches pictures, and paints them through cairo. A name goes through one
 * process-wide store, which turns it into candidate file names, looks them up in an index of the
 * resources folder and keeps what it loaded; paths and raw bytes are decoded without that store.
 * Rectangle drawing funnels into draw, which first tries a copy rendered at device size and
 * otherwise paints directly, as a nine-patch or as a whole picture. The resizable variants are
 * changed copies, so the image they start from stays as it was.
 */
#include "platform/ui/UIImage.h"

#include "platform/foundation/FileSystem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/ImageDecoder.h"
#include "platform/ui/ImageEncoder.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace {

constexpr const char* kImageExtensions[] = { "png", "jpg", "jpeg", "gif" };

std::string lowercase(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char holds for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "icon@2x" -> 2; 0 when the stem carries no scale suffix.
int scaleSuffix(const std::string& stem)
{
    // The length test must come first: on a shorter stem, size() - 3 would wrap around and index
    // far outside the string.
    if (stem.size() < 3 || stem[stem.size() - 3] != '@' || stem.back() != 'x')
        return 0;
    char digit = stem[stem.size() - 2];
    // Only 1 to 3 count as a scale, so "icon@4x" gives 0 and is handled like a plain name.
    return digit >= '1' && digit <= '3' ? digit - '0' : 0;
}

struct SplitName {
    std::string stem;
    std::string extension;
};

// Splits off a known image extension; "a.b" with an unknown one stays whole.
SplitName splitImageName(const std::string& name)
{
    size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/icon" has no extension.
    size_t slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return { name, "" };
    std::string extension = name.substr(dot + 1);
    std::string lower = lowercase(extension);
    bool known = std::any_of(std::begin(kImageExtensions), std::end(kImageExtensions), [&](const char* e) { return lower == e; });
    if (!known)
        return { name, "" };
    // The extension keeps its own case, since the file index compares names exactly: "Icon.PNG" is
    // recognised through the lowercase copy but looked up as "PNG".
    return { name.substr(0, dot), extension };
}

// The screen's own scale first, then sharper variants, then coarser ones.
std::vector<int> preferredScales()
{
    // The screen's scale is rounded to a whole number from 1 to 3. Scale 2 gives the order 2, 3,
    // 1; scale 3 gives 3, 2, 1.
    int screen = std::clamp(static_cast<int>(std::lround(UIScreen::mainScreen().scale())), 1, 3);
    std::vector<int> scales { screen };
    for (int s = screen + 1; s <= 3; ++s)
        scales.push_back(s);
    for (int s = screen - 1; s >= 1; --s)
        scales.push_back(s);
    return scales;
}

std::string stemWithScale(const std::string& stem, int scale)
{
    // Scale 1 has no suffix: "icon" becomes "icon@2x" for 2 but stays "icon" for 1.
    return scale == 1 ? stem : stem + "@" + std::to_string(scale) + "x";
}

// Decodes the pixels at once, unlike loadBundledImage.
std::shared_ptr<UIImage> loadImageFile(const std::string& path, CGFloat scale)
{
    auto bytes = FileSystem::readFile(path);
    if (!bytes)
        return nullptr;
    return UIImage::imageWithData(bytes->data(), bytes->size(), scale);
}

// The bundle's pictures are set on many views that never show them (a
// placeholder replaced before the first frame, a highlighted state), so
// their pixels are decoded when first drawn.
std::shared_ptr<UIImage> loadBundledImage(const std::string& path, CGFloat scale)
{
    auto bytes = FileSystem::readFile(path);
    if (!bytes)
        return nullptr;
    // The file's bytes are moved into shared ownership, so they can outlive this call without
    // being copied.
    auto bitmap = ImageDecoder::decodeWhenUsed(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)));
    return bitmap ? std::make_shared<UIImage>(std::move(bitmap), scale, UIImageOrientation::Up) : nullptr;
}

// The bundle's pictures by file name, and the images already loaded by name.
class NamedImageStore {
public:
    std::shared_ptr<UIImage> image(const std::string& name)
    {
        // The lock is held through the load, so a second thread asking for the same name waits and
        // then finds the cached image instead of loading it again.
        std::lock_guard lock(m_mutex);
        // Must run before the lookup, because it may drop cached images picked for another folder
        // or screen scale.
        refreshIfStale();
        if (auto found = m_cache.find(name); found != m_cache.end())
            return found->second;
        auto image = load(name);
        // Failures are not cached, so a missing name is searched for again on each request.
        if (image)
            m_cache.emplace(name, image);
        return image;
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_cache.clear();
        // Forgetting the indexed directory makes the next request see a changed folder and walk it
        // again; a file added under the same folder is otherwise not found by its bare name.
        m_indexedDirectory.clear();
        m_pathsByFileName.clear();
    }

private:
    void refreshIfStale()
    {
        std::string directory = Sandbox::resourcesDirectory();
        CGFloat scale = UIScreen::mainScreen().scale();
        if (directory == m_indexedDirectory && scale == m_cachedScale)
            return;
        // Which "@Nx" file a name picks depends on the screen's scale, so a new scale drops the
        // images. The path index does not depend on it and is rebuilt only for a new folder.
        m_cache.clear();
        m_cachedScale = scale;
        if (directory != m_indexedDirectory)
            index(directory);
    }

    void index(const std::string& directory)
    {
        m_indexedDirectory = directory;
        m_pathsByFileName.clear();
        std::error_code error;
        // The error_code forms keep file system failures from throwing. A folder that can't be
        // opened leaves the index empty, and a failed step ends the walk with the files found so
        // far.
        for (std::filesystem::recursive_directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
            if (!it->is_regular_file(error))
                continue;
            std::string path = it->path().string();
            auto [slot, inserted] = m_pathsByFileName.emplace(it->path().filename().string(), path);
            // The walk's order is unspecified, so for equal file names in several sub-folders the
            // smallest path wins: "a/icon.png" beats "b/icon.png" whichever comes first.
            if (!inserted && path < slot->second)
                slot->second = path;
        }
    }

    std::string find(const std::string& fileName) const
    {
        // A name with a folder in it is taken relative to the resources folder and checked on
        // disk, as the index knows bare file names only. An empty result means not found.
        if (fileName.find('/') != std::string::npos) {
            std::string path = m_indexedDirectory + "/" + fileName;
            std::error_code error;
            return std::filesystem::is_regular_file(path, error) ? path : std::string();
        }
        auto found = m_pathsByFileName.find(fileName);
        return found == m_pathsByFileName.end() ? std::string() : found->second;
    }

    std::shared_ptr<UIImage> load(const std::string& name) const
    {
        if (name.empty())
            return nullptr;
        SplitName split = splitImageName(name);
        std::vector<std::string> extensions;
        if (split.extension.empty())
            extensions.assign(std::begin(kImageExtensions), std::end(kImageExtensions));
        else
            extensions.push_back(split.extension);
        std::vector<std::string> stems;
        // A name that carries its own scale is looked for at that scale alone: "icon@3x" does not
        // fall back to "icon@2x" or "icon".
        if (scaleSuffix(split.stem)) {
            stems.push_back(split.stem);
        } else {
            for (int scale : preferredScales())
                stems.push_back(stemWithScale(split.stem, scale));
        }
        for (const std::string& stem : stems) {
            for (const std::string& extension : extensions) {
                std::string path = find(stem + "." + extension);
                if (path.empty())
                    continue;
                int scale = scaleSuffix(stem);
                // The first file found decides the result, even when it can't be decoded: later
                // candidates are then not tried. A stem without a suffix counts as scale 1.
                return loadBundledImage(path, scale ? scale : 1);
            }
        }
        return nullptr;
    }

    // Guards every field below. It is not recursive: image() and clear() take it, and the private
    // methods rely on it being held.
    std::mutex m_mutex;
    std::string m_indexedDirectory;
    // The screen scale the cached images were picked for; 0 before the first request.
    CGFloat m_cachedScale { 0 };
    // Bare file name, with suffix and extension, to full path.
    std::unordered_map<std::string, std::string> m_pathsByFileName;
    // Keyed by the name as requested, so "icon" and "icon.png" are separate entries even when they
    // lead to the same file.
    std::unordered_map<std::string, std::shared_ptr<UIImage>> m_cache;
};

NamedImageStore& namedImageStore()
{
    // Built on first use; the language makes that initialisation happen once even with several
    // threads.
    static NamedImageStore store;
    return store;
}

}

// A zero or negative scale becomes 1, because size() and the tiling in drawPart divide by it.
UIImage::UIImage(std::shared_ptr<::CGImage> bitmap, CGFloat scale, UIImageOrientation orientation)
    : m_bitmap(std::move(bitmap))
    , m_scale(scale > 0 ? scale : 1)
    , m_orientation(orientation)
{
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name)
{
    return namedImageStore().image(name);
}

void UIImage::clearNamedImageCache()
{
    namedImageStore().clear();
}

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path)
{
    SplitName split = splitImageName(path);
    int scale = scaleSuffix(split.stem);
    if (!scale && !split.extension.empty()) {
        int screenScale = std::clamp(static_cast<int>(std::lround(UIScreen::mainScreen().scale())), 1, 3);
        if (screenScale > 1) {
            std::string variant = stemWithScale(split.stem, screenScale) + "." + split.extension;
            std::error_code error;
            if (std::filesystem::is_regular_file(variant, error))
                return loadImageFile(variant, screenScale);
        }
    }
    return loadImageFile(path, scale ? scale : 1);
}

std::shared_ptr<UIImage> UIImage::imageWithData(const std::vector<uint8_t>& data)
{
    return imageWithData(data.data(), data.size(), 1);
}

std::shared_ptr<UIImage> UIImage::imageWithData(const uint8_t* data, size_t size, CGFloat scale)
{
    auto frames = ImageDecoder::decode(data, size, 1);
    // Data that yields no frame gives nullptr, which also keeps front() off an empty list.
    if (frames.empty())
        return nullptr;
    return std::make_shared<UIImage>(std::move(frames.front().image), scale, UIImageOrientation::Up);
}

std::shared_ptr<UIImage> UIImage::imageWithData_scale(const std::vector<uint8_t>& data, CGFloat scale)
{
    return imageWithData(data.data(), data.size(), scale);
}

std::shared_ptr<UIImage> UIImage::imageWithCGImage(std::shared_ptr<::CGImage> bitmap)
{
    return imageWithCGImage_scale_orientation(std::move(bitmap), 1, UIImageOrientation::Up);
}

std::shared_ptr<UIImage> UIImage::imageWithCGImage_scale_orientation(std::shared_ptr<::CGImage> bitmap, CGFloat scale, UIImageOrientation orientation)
{
    // A missing bitmap gives a missing image here. The public constructor accepts a null bitmap,
    // which is why size() and the drawing methods test for it.
    if (!bitmap)
        return nullptr;
    return std::make_shared<UIImage>(std::move(bitmap), scale, orientation);
}

std::shared_ptr<UIImage> UIImage::animatedImageWithImages_duration(std::vector<std::shared_ptr<UIImage>> images, double duration)
{
    // Null frames go first, since front() is dereferenced below and viewers use the frames without
    // a test.
    std::erase(images, nullptr);
    if (images.empty())
        return nullptr;
    const UIImage& first = *images.front();
    // Built afresh rather than copied, so the first frame's cap insets and own animation do not
    // carry over.
    auto animated = std::make_shared<UIImage>(first.m_bitmap, first.m_scale, first.m_orientation);
    animated->m_images = std::move(images);
    animated->m_duration = std::max(duration, 0.0);
    return animated;
}

CGSize UIImage::size() const
{
    if (!m_bitmap)
        return CGSizeZero;
    // A 200 x 100 pixel bitmap at scale 2 measures 100 x 50 points, or 50 x 100 when it lies
    // sideways.
    CGSize pixels { static_cast<CGFloat>(m_bitmap->width()), static_cast<CGFloat>(m_bitmap->height()) };
    bool sideways = m_orientation == UIImageOrientation::Left || m_orientation == UIImageOrientation::Right
        || m_orientation == UIImageOrientation::LeftMirrored || m_orientation == UIImageOrientation::RightMirrored;
    if (sideways)
        std::swap(pixels.width, pixels.height);
    return { pixels.width / m_scale, pixels.height / m_scale };
}

std::shared_ptr<UIImage> UIImage::resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const
{
    return resizableImageWithCapInsets_resizingMode(capInsets, UIImageResizingMode::Tile);
}

std::shared_ptr<UIImage> UIImage::resizableImageWithCapInsets_resizingMode(const UIEdgeInsets& capInsets, UIImageResizingMode mode) const
{
    // The copy shares the bitmap and keeps scale, orientation and animation frames; only the
    // resizing settings below differ.
    auto image = std::make_shared<UIImage>(*this);
    image->m_resizable = true;
    image->m_capInsets = capInsets;
    image->m_resizingMode = mode;
    return image;
}

std::shared_ptr<UIImage> UIImage::stretchableImageWithLeftCapWidth_topCapHeight(long leftCapWidth, long topCapHeight) const
{
    CGSize points = size();
    UIEdgeInsets caps;
    if (leftCapWidth > 0) {
        caps.left = static_cast<CGFloat>(leftCapWidth);
        // The right cap takes all but one point of what remains: a left cap of 10 on a 21 point
        // wide image gives 21 - 10 - 1 = 10. A left cap as wide as the image gives 0.
        caps.right = std::max(0.0, points.width - caps.left - 1);
    }
    if (topCapHeight > 0) {
        caps.top = static_cast<CGFloat>(topCapHeight);
        caps.bottom = std::max(0.0, points.height - caps.top - 1);
    }
    auto image = resizableImageWithCapInsets_resizingMode(caps, UIImageResizingMode::Stretch);
    // The new image is not shared with anyone yet, so setting its fields here does not break
    // immutability. Negative caps are kept as 0.
    image->m_leftCapWidth = std::max(0L, leftCapWidth);
    image->m_topCapHeight = std::max(0L, topCapHeight);
    return image;
}

void UIImage::drawAtPoint(const CGPoint& point) const
{
    drawInRect({ point, size() });
}

void UIImage::drawInRect(const CGRect& rect) const
{
    drawInRect_blendMode_alpha(rect, CGBlendMode::Normal, 1);
}

void UIImage::drawInRect_blendMode_alpha(const CGRect& rect, CGBlendMode mode, CGFloat alpha) const
{
    // Without a current context the drawing is silently dropped.
    if (CGContext* context = UIGraphicsGetCurrentContext())
        draw(*context, rect, alpha, mode);
}

void UIImage::drawAsPatternInRect(const CGRect& rect) const
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context || !m_bitmap)
        return;
    context->saveGState();
    context->clipToRect(rect);
    // The whole bitmap is the tile, starting at the rectangle's origin and repeated at natural
    // size: 40 x 40 pixels at scale 2 repeat every 20 points.
    CGRect pixels = CGRectMake(0, 0, m_bitmap->width(), m_bitmap->height());
    drawPart(*context, pixels, rect, 1, true);
    context->restoreGState();
}

// Fills `rect` with `bitmap`, `toBitmap` mapping user space to its pixels;
// the edge pixels extend beyond it.
static void paintBitmap(cairo_t* cairo, const ::CGImage& bitmap, const cairo_matrix_t& toBitmap, const CGRect& rect, CGFloat alpha)
{
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(bitmap.surface());
    cairo_pattern_set_matrix(pattern, &toBitmap);
    // Padding keeps filtered edge pixels from blending with the transparency outside the bitmap,
    // which would leave a faint border.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // A path left over from earlier drawing would otherwise become part of the clip.
    cairo_new_path(cairo);
    cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    // The clip is not undone here, so a caller that goes on drawing must save and restore the
    // cairo state around this, as draw does.
    cairo_clip(cairo);
    cairo_set_source(cairo, pattern);
    cairo_paint_with_alpha(cairo, alpha);
    cairo_pattern_destroy(pattern);
}

void UIImage::draw(CGContext& context, const CGRect& rect, CGFloat alpha, CGBlendMode mode) const
{
    // Turns a negative width or height into the same area with positive sizes, which the tests and
    // matrices below rely on.
    CGRect destination = CGRectStandardize(rect);
    if (!m_bitmap || CGRectIsEmpty(destination) || alpha <= 0)
        return;
    cairo_t* cairo = context.cairo();
    cairo_save(cairo);
    context.setBlendMode(mode);
    // The context's own alpha multiplies in: 0.5 drawn into a context at 0.5 gives 0.25.
    alpha *= context.alpha();
    // drawRendition returns false only before it has painted anything, so falling back never draws
    // the picture twice.
    if (!drawRendition(context, destination, alpha))
        drawDirectly(context, destination, alpha);
    cairo_restore(cairo);
}

void UIImage::drawDirectly(CGContext& context, const CGRect& rect, CGFloat alpha) const
{
    // Caps apply to upright bitmaps only; a resizable image in another orientation is scaled as a
    // whole. drawRendition repeats this condition and must stay in step with it.
    if (m_resizable && m_orientation == UIImageOrientation::Up)
        drawNinePatch(context, rect, alpha);
    else
        drawWhole(context, rect, alpha);
}

// A scaled picture or a nine-patch is drawn once per size in device pixels
// and copied from then on; an upright rectangle is needed for that.
bool UIImage::drawRendition(CGContext& context, const CGRect& rect, CGFloat alpha) const
{
    cairo_t* cairo = context.cairo();
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    // Off-diagonal terms mean rotation or skew, where a copy at device size would not line up with
    // the pixel grid.
    if (matrix.xy != 0 || matrix.yx != 0)
        return false;
    CGSize pixels = rect.size;
    // Converts the size from user space to device pixels: 100 x 50 points under a scale of 2
    // become 200 x 100. A mirrored axis comes out negative and is left to direct drawing.
    cairo_user_to_device_distance(cairo, &pixels.width, &pixels.height);
    if (pixels.width <= 0 || pixels.height <= 0)
        return false;
    CGSize shownPixels = { size().width * m_scale, size().height * m_scale };
    bool ninePatch = m_resizable && m_orientation == UIImageOrientation::Up;
    // A plain picture shown at its own pixel size needs no scaling, so a second copy would gain
    // nothing. A nine-patch still has its parts to assemble.
    if (!ninePatch && pixels == shownPixels)
        return false;
    // Rendered at the origin with full alpha, so one copy serves any position and opacity; both
    // are applied when it is painted. Calling drawDirectly rather than draw avoids coming back
    // here.
    auto bitmap = m_rendition.bitmap(pixels, rect.size, [&](CGContext& drawing) { drawDirectly(drawing, { CGPointZero, rect.size }, 1); });
    if (!bitmap)
        return false;
    // Pixel for pixel: the drawing is only moved.
    cairo_matrix_t toBitmap;
    // The translation applies before the scale. For 100 x 50 points at (10, 20) shown as 200 x 100
    // pixels, user point (60, 45) moves to (50, 25) and scales to pixel (100, 50).
    cairo_matrix_init_scale(&toBitmap, pixels.width / rect.size.width, pixels.height / rect.size.height);
    cairo_matrix_translate(&toBitmap, -rect.origin.x, -rect.origin.y);
    paintBitmap(cairo, *bitmap, toBitmap, rect, alpha);
    return true;
}

// Maps the bitmap's unit square onto the displayed unit square.
static cairo_matrix_t orientationMatrix(UIImageOrientation orientation)
{
    // Arguments are xx, yx, xy, yy, x0, y0, with y pointing down. The offsets move the turned
    // square back into 0 to 1: Right maps (x, y) to (1 - y, x), so the top left corner lands at
    // the top right, a clockwise quarter turn.
    cairo_matrix_t m;
    switch (orientation) {
    case UIImageOrientation::Up: cairo_matrix_init(&m, 1, 0, 0, 1, 0, 0); break;
    case UIImageOrientation::Down: cairo_matrix_init(&m, -1, 0, 0, -1, 1, 1); break;
    case UIImageOrientation::Left: cairo_matrix_init(&m, 0, -1, 1, 0, 0, 1); break;
    case UIImageOrientation::Right: cairo_matrix_init(&m, 0, 1, -1, 0, 1, 0); break;
    case UIImageOrientation::UpMirrored: cairo_matrix_init(&m, -1, 0, 0, 1, 1, 0); break;
    case UIImageOrientation::DownMirrored: cairo_matrix_init(&m, 1, 0, 0, -1, 0, 1); break;
    case UIImageOrientation::LeftMirrored: cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0); break;
    case UIImageOrientation::RightMirrored: cairo_matrix_init(&m, 0, -1, -1, 0, 1, 1); break;
    }
    return m;
}

void UIImage::drawWhole(CGContext& context, const CGRect& rect, CGFloat alpha) const
{
    cairo_t* cairo = context.cairo();
    cairo_matrix_t toUnit, orientation = orientationMatrix(m_orientation), toDestination, step, forward;
    // The chain runs from bitmap pixels to the unit square, through the orientation, to the
    // destination; cairo_matrix_multiply applies its first operand first. A 200 x 100 upright
    // bitmap drawn into 50 x 25 at the origin takes pixel (100, 50) to (0.5, 0.5) and then (25,
    // 12.5).
    cairo_matrix_init_scale(&toUnit, 1.0 / m_bitmap->width(), 1.0 / m_bitmap->height());
    cairo_matrix_init(&toDestination, rect.size.width, 0, 0, rect.size.height, rect.origin.x, rect.origin.y);
    cairo_matrix_multiply(&step, &toUnit, &orientation);
    cairo_matrix_multiply(&forward, &step, &toDestination);
    // Cairo patterns map user space to the source, so the forward matrix is inverted. One that
    // can't be inverted draws nothing.
    if (cairo_matrix_invert(&forward) != CAIRO_STATUS_SUCCESS)
        return;
    paintBitmap(cairo, *m_bitmap, forward, rect, alpha);
}

void UIImage::drawPart(CGContext& context, const CGRect& source, const CGRect& destination, CGFloat alpha, bool tile) const
{
    // Empty parts are normal: a nine-patch without caps has only its middle. They must stop here,
    // before the divisions by the source size.
    if (source.size.width <= 0 || source.size.height <= 0 || destination.size.width <= 0 || destination.size.height <= 0)
        return;
    cairo_t* cairo = context.cairo();
    // Limits the pattern to this part, so repeating and padding work at its own edges and no
    // neighbouring pixels bleed in.
    cairo_surface_t* part = cairo_surface_create_for_rectangle(m_bitmap->surface(), source.origin.x, source.origin.y, source.size.width, source.size.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_matrix_t matrix;
    if (tile) {
        // A tile keeps its natural size of 1 / m_scale points per pixel; the other branch scales
        // the part to fit, so 10 pixels across 50 points take 5 points each.
        cairo_matrix_init(&matrix, 1 / m_scale, 0, 0, 1 / m_scale, destination.origin.x, destination.origin.y);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    } else {
        cairo_matrix_init(&matrix, destination.size.width / source.size.width, 0, 0, destination.size.height / source.size.height,
            destination.origin.x, destination.origin.y);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    }
    cairo_matrix_invert(&matrix);
    cairo_pattern_set_matrix(pattern, &matrix);
    // A clip can only shrink, so each part needs its own saved state or the next one would be
    // clipped away.
    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, destination.origin.x, destination.origin.y, destination.size.width, destination.size.height);
    cairo_clip(cairo);
    cairo_set_source(cairo, pattern);
    cairo_paint_with_alpha(cairo, alpha);
    cairo_restore(cairo);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

// Caps keep their size (shrunk in proportion when the rectangle is smaller
// than both caps together); the edges and the middle fill the rest.
void UIImage::drawNinePatch(CGContext& context, const CGRect& rect, CGFloat alpha) const
{
    // Caps of 30 and 10 in 20 points shrink to 15 and 5, keeping their proportion and leaving no
    // middle.
    auto capPair = [](CGFloat first, CGFloat second, CGFloat available) {
        CGFloat total = first + second;
        if (total > available && total > 0)
            return std::pair { first * available / total, second * available / total };
        return std::pair { first, second };
    };
    auto [left, right] = capPair(std::max(0.0, m_capInsets.left), std::max(0.0, m_capInsets.right), rect.size.width);
    auto [top, bottom] = capPair(std::max(0.0, m_capInsets.top), std::max(0.0, m_capInsets.bottom), rect.size.height);

    CGFloat pixelWidth = m_bitmap->width(), pixelHeight = m_bitmap->height();
    // Source caps are whole pixels within the bitmap: 10.3 points at scale 2 become 21. They are
    // not shrunk with the destination caps, so a tight rectangle shows the full cap squeezed.
    auto pixelEdge = [this](CGFloat points, CGFloat limit) { return std::clamp(std::round(points * m_scale), 0.0, limit); };
    CGFloat sourceX[4] = { 0, pixelEdge(m_capInsets.left, pixelWidth), pixelWidth - pixelEdge(m_capInsets.right, pixelWidth), pixelWidth };
    CGFloat sourceY[4] = { 0, pixelEdge(m_capInsets.top, pixelHeight), pixelHeight - pixelEdge(m_capInsets.bottom, pixelHeight), pixelHeight };
    // Caps that meet leave no middle: the pixel line where they meet fills it.
    auto keepMiddle = [](CGFloat (&edges)[4]) {
        if (edges[2] > edges[1])
            return;
        // In a 20 pixel row with caps of 10 and 10 the middle becomes pixels 10 to 11, taken from
        // the right cap. A left cap covering all 20 is pulled back to 19 to leave room for it.
        edges[1] = std::min(edges[1], edges[3] - 1);
        edges[2] = edges[1] + 1;
    };
    keepMiddle(sourceX);
    keepMiddle(sourceY);
    CGFloat destinationX[4] = { rect.origin.x, rect.origin.x + left, CGRectGetMaxX(rect) - right, CGRectGetMaxX(rect) };
    CGFloat destinationY[4] = { rect.origin.y, rect.origin.y + top, CGRectGetMaxY(rect) - bottom, CGRectGetMaxY(rect) };
    bool tile = m_resizingMode == UIImageResizingMode::Tile;

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            CGRect source = CGRectMake(sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]);
            CGRect destination = CGRectMake(destinationX[column], destinationY[row],
                destinationX[column + 1] - destinationX[column], destinationY[row + 1] - destinationY[row]);
            // The four corners are never tiled; they keep their size, or scale down when the caps
            // were shrunk.
            bool stretched = column == 1 || row == 1;
            drawPart(context, source, destination, alpha, tile && stretched);
        }
    }
}

std::vector<uint8_t> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image)
{
    // Only the bitmap is encoded: the image's scale and orientation are not passed on.
    if (!image || !image->CGImage())
        return {};
    return ImageEncoder::encodePNG(*image->CGImage());
}

std::vector<uint8_t> UIImageJPEGRepresentation(const std::shared_ptr<UIImage>& image, CGFloat compressionQuality)
{
    if (!image || !image->CGImage())
        return {};
    // Out-of-range quality is clamped, then turned into a percentage: 0.85 gives 85.
    int quality = static_cast<int>(std::lround(std::clamp(compressionQuality, 0.0, 1.0) * 100));
    return ImageEncoder::encodeJPEG(*image->CGImage(), quality);
}
