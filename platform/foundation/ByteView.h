#pragma once

#include "platform/foundation/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A borrowed run of bytes, so that byte-oriented helpers (digests, ciphers,
// Base64) take Bytes and UTF-8 text alike without copies or overloads.
class ByteView {
public:
    ByteView() = default;
    ByteView(const uint8_t* data, size_t size) : m_data(data), m_size(size) { }
    ByteView(const Bytes& bytes) : m_data(bytes.data()), m_size(bytes.size()) { }
    ByteView(std::string_view text) : m_data(reinterpret_cast<const uint8_t*>(text.data())), m_size(text.size()) { }
    ByteView(const std::string& text) : ByteView(std::string_view(text)) { }
    ByteView(const char* text) : ByteView(std::string_view(text ? text : "")) { }

    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const uint8_t* begin() const { return m_data; }
    const uint8_t* end() const { return m_data + m_size; }
    Bytes toBytes() const { return Bytes(begin(), end()); }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};
