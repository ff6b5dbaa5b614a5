#pragma once

#include "platform/ui/CGImage.h"
#include "platform/ui/ImageRendition.h"
#include "platform/ui/UIGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGContext;
enum class CGBlendMode;

enum class UIImageOrientation {
    Up,
    Down,
    Left,
    Right,
    UpMirrored,
    DownMirrored,
    LeftMirrored,
    RightMirrored,
};

enum class UIImageResizingMode {
    Tile,
    Stretch,
};

// A picture in points: a bitmap (CGImage) with a scale (pixels per point)
// and an orientation, optionally resizable (cap insets drawn as a nine-patch)
// or animated (frames over a duration). Images are immutable and shared:
// std::shared_ptr<UIImage>; a missing image is nullptr.
//
// Named images come from the app bundle's resources folder
// (Sandbox::resourcesDirectory(), searched by file name through its
// sub-folders, as a bundle is flat). "name" finds "name@2x.png" on a scale-2
// screen, then the other scales ("@3x", plain) and the extensions png, jpg,
// jpeg, gif; "name@2x" or "name@2x.png" finds that file. The scale comes from
// the "@Nx" part of the file name. A named PNG's size is read from its
// header; its pixels are decoded when first drawn or read.
class UIImage {
public:
    UIImage(std::shared_ptr<::CGImage> bitmap, CGFloat scale, UIImageOrientation orientation);

    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    static std::shared_ptr<UIImage> imageWithContentsOfFile(const std::string& path);
    // The first frame of a GIF; nullptr for data that is no PNG, JPEG or GIF,
    // for a zero-sized picture and for one above the pixel cap.
    static std::shared_ptr<UIImage> imageWithData(const std::vector<uint8_t>& data);
    static std::shared_ptr<UIImage> imageWithData(const uint8_t* data, size_t size, CGFloat scale = 1);
    static std::shared_ptr<UIImage> imageWithData_scale(const std::vector<uint8_t>& data, CGFloat scale);
    static std::shared_ptr<UIImage> imageWithCGImage(std::shared_ptr<::CGImage> bitmap);
    static std::shared_ptr<UIImage> imageWithCGImage_scale_orientation(std::shared_ptr<::CGImage> bitmap, CGFloat scale, UIImageOrientation orientation);
    // Frames shown one after another over `duration` seconds; size, scale
    // and bitmap are those of the first frame. nullptr without frames.
    static std::shared_ptr<UIImage> animatedImageWithImages_duration(std::vector<std::shared_ptr<UIImage>> images, double duration);

    // Forgets the named-image cache (tests, a change of resources folder).
    static void clearNamedImageCache();

    // Size in points: pixels / scale, width and height swapped for the
    // left and right orientations.
    CGSize size() const;
    CGFloat scale() const { return m_scale; }
    UIImageOrientation imageOrientation() const { return m_orientation; }
    const std::shared_ptr<::CGImage>& CGImage() const { return m_bitmap; }

    const std::vector<std::shared_ptr<UIImage>>& images() const { return m_images; }
    double duration() const { return m_duration; }
    bool isAnimated() const { return !m_images.empty(); }

    // Caps in points. Tile (the default) repeats the middle parts, Stretch
    // scales them.
    std::shared_ptr<UIImage> resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const;
    std::shared_ptr<UIImage> resizableImageWithCapInsets_resizingMode(const UIEdgeInsets& capInsets, UIImageResizingMode mode) const;
    // The older form: the one point after the left (top) cap stretches; a cap
    // of 0 stretches the whole image along that axis.
    std::shared_ptr<UIImage> stretchableImageWithLeftCapWidth_topCapHeight(long leftCapWidth, long topCapHeight) const;
    bool isResizable() const { return m_resizable; }
    UIEdgeInsets capInsets() const { return m_capInsets; }
    UIImageResizingMode resizingMode() const { return m_resizingMode; }
    long leftCapWidth() const { return m_leftCapWidth; }
    long topCapHeight() const { return m_topCapHeight; }

    // Draw into the current graphics context (UIGraphicsGetCurrentContext).
    void drawAtPoint(const CGPoint& point) const;
    void drawInRect(const CGRect& rect) const;
    void drawInRect_blendMode_alpha(const CGRect& rect, CGBlendMode mode, CGFloat alpha) const;
    void drawAsPatternInRect(const CGRect& rect) const;

    // Draws the picture into `rect` of `context`: orientation applied,
    // resizable images as a nine-patch.
    void draw(CGContext& context, const CGRect& rect, CGFloat alpha, CGBlendMode mode) const;

private:
    bool drawRendition(CGContext& context, const CGRect& rect, CGFloat alpha) const;
    void drawDirectly(CGContext& context, const CGRect& rect, CGFloat alpha) const;
    void drawWhole(CGContext& context, const CGRect& rect, CGFloat alpha) const;
    void drawNinePatch(CGContext& context, const CGRect& rect, CGFloat alpha) const;
    void drawPart(CGContext& context, const CGRect& sourcePixels, const CGRect& destination, CGFloat alpha, bool tile) const;

    std::shared_ptr<::CGImage> m_bitmap;
    CGFloat m_scale { 1 };
    UIImageOrientation m_orientation { UIImageOrientation::Up };
    std::vector<std::shared_ptr<UIImage>> m_images;
    double m_duration { 0 };
    bool m_resizable { false };
    UIEdgeInsets m_capInsets;
    UIImageResizingMode m_resizingMode { UIImageResizingMode::Tile };
    long m_leftCapWidth { 0 };
    long m_topCapHeight { 0 };
    mutable ImageRendition m_rendition;
};

// Encoded forms of an image's bitmap; empty on failure. Quality 0 to 1.
std::vector<uint8_t> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image);
std::vector<uint8_t> UIImageJPEGRepresentation(const std::shared_ptr<UIImage>& image, CGFloat compressionQuality);
