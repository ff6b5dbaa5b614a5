#pragma once

#include "platform/foundation/ByteView.h"

#include <optional>
#include <string>

// Digests, HMAC and block ciphers on OpenSSL 3. Stateless and safe on any
// thread. Cipher operations answer nullopt for a key or initial vector of the
// wrong size, for input that is not whole blocks when no padding is asked
// for, for bad padding on decryption and when the cipher is unavailable.
class Crypto {
public:
    enum class Padding { None, PKCS7 };

    static constexpr size_t AES256KeySize = 32;
    static constexpr size_t AESBlockSize = 16;
    static constexpr size_t DESKeySize = 8;
    static constexpr size_t DESBlockSize = 8;

    static Bytes md5(ByteView data);
    // 32 lower-case hex digits.
    static std::string md5Hex(ByteView data);
    static Bytes sha1(ByteView data);
    // 40 lower-case hex digits.
    static std::string sha1Hex(ByteView data);
    // The 20-byte HMAC-SHA1 of message under key.
    static Bytes hmacSHA1(ByteView key, ByteView message);

    // Bytes from OpenSSL's generator, fit for secrets and one-time values;
    // empty when the generator fails.
    static Bytes randomBytes(size_t count);

    // Lower-case hex, two digits per byte, first byte first.
    static std::string hexString(ByteView data);

    // AES with a 256-bit key in CBC mode; the IV is 16 bytes (all zero where
    // the caller has none).
    static std::optional<Bytes> aes256CBCEncrypt(ByteView key, ByteView iv, ByteView plain, Padding padding);
    static std::optional<Bytes> aes256CBCDecrypt(ByteView key, ByteView iv, ByteView cipher, Padding padding);

    // Single DES in ECB mode with an 8-byte key. DES lives in OpenSSL's legacy
    // provider, which is loaded on first use.
    static std::optional<Bytes> desECBEncrypt(ByteView key, ByteView plain, Padding padding);
    static std::optional<Bytes> desECBDecrypt(ByteView key, ByteView cipher, Padding padding);
};
