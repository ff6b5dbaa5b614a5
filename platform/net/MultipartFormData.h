#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A multipart/form-data body (RFC 7578): text fields and file parts, each
// with its own content type, in the order they were added.
class MultipartFormData {
public:
    // A random boundary unless the caller fixes one.
    explicit MultipartFormData(std::string boundary = randomBoundary());

    void addField(std::string name, std::string value);
    // An empty content type is guessed from the file name's extension.
    void addFile(std::string name, std::string fileName, Bytes data, std::string contentType = {});

    const std::string& boundary() const { return m_boundary; }
    // The Content-Type header value that goes with encode().
    std::string contentType() const;
    Bytes encode() const;

    static std::string randomBoundary();
    static std::string contentTypeForFileName(std::string_view fileName);

private:
    struct Part {
        std::string name;
        std::optional<std::string> fileName;
        std::string contentType;
        Bytes data;
    };

    std::string m_boundary;
    std::vector<Part> m_parts;
};
