/*
 * Collects form parts in memory and writes them out as one request body. addField() and addFile()
 * append to the same list, which encode() walks in order without changing it, so repeated calls
 * give the same bytes. The boundary is fixed at construction and goes into both contentType() and
 * encode(): header and body must come from the same object, or the receiver cannot split the
 * parts.
 */
#include "platform/net/MultipartFormData.h"

#include "platform/foundation/TextUtil.h"

#include <array>
#include <random>

namespace {

// Quotes and line breaks in a name would end the header line or the quoted
// string early; they go out percent-encoded, as browsers send them.
std::string quotedParameter(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += "%22";
        else if (c == '\r')
            quoted += "%0D";
        else if (c == '\n')
            quoted += "%0A";
        else
            quoted += c;
    }
    return quoted + "\"";
}

void append(Bytes& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

}

MultipartFormData::MultipartFormData(std::string boundary)
    : m_boundary(std::move(boundary))
{
}

std::string MultipartFormData::randomBoundary()
{
    // encode() does not search the parts' data for the boundary, so its uniqueness rests on these
    // 32 random hex digits. With the prefix that makes 38 characters, within the 70 that multipart
    // allows.
    std::random_device random;
    std::string boundary = "orvik-";
    static constexpr char digits[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i)
        boundary += digits[random() % 16];
    return boundary;
}

void MultipartFormData::addField(std::string name, std::string value)
{
    // The missing file name marks a text field: encode() then writes neither a filename nor a
    // Content-Type line.
    m_parts.push_back({ std::move(name), std::nullopt, {}, Bytes(value.begin(), value.end()) });
}

void MultipartFormData::addFile(std::string name, std::string fileName, Bytes data, std::string contentType)
{
    // The guess has to come before fileName is moved into the part below.
    if (contentType.empty())
        contentType = contentTypeForFileName(fileName);
    m_parts.push_back({ std::move(name), std::move(fileName), std::move(contentType), std::move(data) });
}

std::string MultipartFormData::contentType() const
{
    return "multipart/form-data; charset=utf-8; boundary=" + m_boundary;
}

Bytes MultipartFormData::encode() const
{
    Bytes body;
    for (const auto& part : m_parts) {
        append(body, "--" + m_boundary + "\r\n");
        append(body, "Content-Disposition: form-data; name=" + quotedParameter(part.name));
        if (part.fileName)
            append(body, "; filename=" + quotedParameter(*part.fileName));
        append(body, "\r\n");
        if (part.fileName)
            append(body, "Content-Type: " + part.contentType + "\r\n");
        // The empty line ends the part's headers. The data follows as raw bytes, and the line
        // break after it belongs to the next delimiter, not to the data.
        append(body, "\r\n");
        body.insert(body.end(), part.data.begin(), part.data.end());
        append(body, "\r\n");
    }
    // The two trailing hyphens mark the end of the body; a form without parts consists of this
    // line alone.
    append(body, "--" + m_boundary + "--\r\n");
    return body;
}

std::string MultipartFormData::contentTypeForFileName(std::string_view fileName)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> types { {
        { "jpg", "image/jpeg" },
        { "jpeg", "image/jpeg" },
        { "png", "image/png" },
        { "gif", "image/gif" },
        { "txt", "text/plain" },
        { "json", "application/json" },
        { "html", "text/html" },
        { "xml", "application/xml" },
        { "mp4", "video/mp4" },
        { "mp3", "audio/mpeg" },
        { "zip", "application/zip" },
        { "plist", "application/xml" },
    } };
    // Only what follows the last dot counts, in any case: "a.tar.ZIP" gives "zip". A name without
    // a dot, or ending in one, falls through to the generic type.
    auto dot = fileName.rfind('.');
    if (dot != std::string_view::npos) {
        auto extension = TextUtil::toLowerASCII(fileName.substr(dot + 1));
        for (const auto& [known, type] : types) {
            if (extension == known)
                return std::string(type);
        }
    }
    return "application/octet-stream";
}
