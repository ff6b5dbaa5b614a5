/*
 * Turns paint callbacks into picture files and supplies the shapes and centred text that callbacks
 * draw with. writePicture opens a bitmap context, runs the callback, takes the image and closes
 * the context before it picks JPEG or PNG by the name's ending. A failed write is reported on
 * stderr and comes back as false.
 */
#include "tools/orvik-artwork/ArtworkCanvas.h"

#include "platform/foundation/FileSystem.h"
#include "platform/ui/ImageEncoder.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr double kScale = 2;
constexpr std::string_view kJPEGExtension = ".jpg";

bool writeJPEG(const CGImage& bitmap, const std::string& path)
{
    std::vector<uint8_t> bytes = ImageEncoder::encodeJPEG(bitmap, 92);
    if (!bytes.empty() && FileSystem::writeFileAtomically(path, bytes.data(), bytes.size()))
        return true;
    std::fprintf(stderr, "orvik-artwork: cannot write %s\n", path.c_str());
    return false;
}

}

bool writePicture(const std::string& folder, const std::string& name, CGSize size, const Painter& paint)
{
    UIGraphicsBeginImageContextWithOptions(size, false, kScale);
    // paint has to run between begin and end: drawCentredText is given no context and draws into
    // the current one.
    paint(*UIGraphicsGetCurrentContext());
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    if (image && name.ends_with(kJPEGExtension))
        return writeJPEG(*image->CGImage(), folder + "/" + name.substr(0, name.size() - kJPEGExtension.size()) + "@2x" + std::string(kJPEGExtension));
    std::string path = folder + "/" + name + "@2x.png";
    if (!image || !ImageEncoder::writePNG(*image->CGImage(), path)) {
        std::fprintf(stderr, "orvik-artwork: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

void fillRoundedRect(CGContext& context, const CGRect& rect, CGFloat radius, const UIColor& color)
{
    context.setFillColor(color);
    context.beginPath();
    context.addRoundedRect(rect, radius);
    context.fillPath();
}

void strokeRoundedRect(CGContext& context, const CGRect& rect, CGFloat radius, const UIColor& color, CGFloat width)
{
    context.setStrokeColor(color);
    context.setLineWidth(width);
    context.beginPath();
    // A stroke lies half on either side of its path, so the path moves in by half the width to
    // keep the line inside rect. A width of 2 on a 22 by 19 rect gives a 20 by 17 path.
    context.addRoundedRect(CGRectInset(rect, width / 2, width / 2), radius);
    context.strokePath();
}

void drawCentredText(const std::string& text, const CGRect& rect, const UIFont& font, const UIColor& color)
{
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::Center;
    drawInRect_withAttributes(text, rect, TextAttributes { .font = font, .foregroundColor = color, .paragraphStyle = centred });
}
