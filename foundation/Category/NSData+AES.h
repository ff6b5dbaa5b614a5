#pragma once

#include "platform/foundation/ByteView.h"

#include <optional>
#include <string>
#include <string_view>

// The block ciphers of the request credentials.

// DES in ECB mode without padding under the first 8 bytes of `key`, as
// Base64 text. Nothing when the key is shorter than 8 bytes, the text is
// not whole 8-byte blocks or longer than 1024 bytes: callers pad first.
std::optional<std::string> encryptUseDES_key(std::string_view plainText, std::string_view key);

// DES in ECB mode without padding; the key is the text's first 8 bytes,
// zero-filled when shorter.
std::optional<Bytes> EncryptAES(ByteView data, std::string_view key);
// AES-256 with PKCS #7 padding and a zero initial vector; the key is the
// text's first 32 bytes, zero-filled when shorter.
std::optional<Bytes> DecryptAES(ByteView data, std::string_view key);
