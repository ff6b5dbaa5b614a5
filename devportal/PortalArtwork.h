#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// Pictures with content for the stand-in's lists, drawn with Cairo and Pango
// from a kind, a size and a title, so that a list looks like a portal's:
//
//   "scene"   a gradient sky over hills with the title across it (news,
//             articles, picture groups)
//   "cover"   the scene without its title: a video's cover, over which the
//             lists lay their own name and count tags
//   "banner"  a wide gradient with large title text (carousels, ads)
//   "icon"    a rounded tile with the title's first character (games)
//   "avatar"  a round face of one colour with the first character (users)
//   "motion"  an animated GIF: a light that crosses a scene, frame by frame
//
// The colours come from the title, so the same request always gives the same
// bytes and two items of a list look different.
class PortalArtwork {
public:
    enum class Kind { Scene, Cover, Banner, Icon, Avatar, Motion };
    enum class Format { JPEG, PNG, GIF };

    static std::optional<Kind> kindNamed(std::string_view name);
    // "jpg", "jpeg", "png", "gif".
    static std::optional<Format> formatNamed(std::string_view extension);
    static std::string contentTypeOf(Format format);

    // Nothing for a size outside 8 to 2048 points a side, or a GIF of a kind
    // that is not "motion" (and the other way round).
    static std::optional<Bytes> draw(Kind kind, int width, int height, const std::string& title, Format format);

    // The same from a stand-in path's last three segments:
    // "<kind>/<width>x<height>/<title>.<extension>", the title already
    // decoded from the address. A name may ask for another size as the
    // portal's picture hosts allow ("<title>_<width>_<height>.jpg") and carry
    // a resize directive after "!", which is ignored.
    static std::optional<Bytes> fromPath(std::string_view kind, std::string_view size, std::string_view file, std::string& contentType);
};
