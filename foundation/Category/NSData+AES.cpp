/*
 * Encrypts and decrypts credential data with keys fitted to the cipher's size. EncryptAES and
 * DecryptAES are not a pair: the first writes DES blocks, the second reads AES-256 in CBC mode.
 */
#include "foundation/Category/NSData+AES.h"

#include "foundation/Category/NSString+Extension.h"
#include "platform/foundation/Crypto.h"

#include <algorithm>

namespace {

constexpr size_t kDESOutputLimit = 1024;

// Fits a key to exactly `size` bytes. For size 8, a 5-byte key gets three zero bytes and a 12-byte
// key loses its last four.
Bytes zeroFilledKey(std::string_view key, size_t size)
{
    Bytes bytes(size, 0);
    std::copy_n(key.begin(), std::min(size, key.size()), bytes.begin());
    return bytes;
}

} // namespace

std::optional<std::string> encryptUseDES_key(std::string_view plainText, std::string_view key)
{
    // A text of exactly 1024 bytes still passes.
    if (key.size() < Crypto::DESKeySize || plainText.size() > kDESOutputLimit)
        return std::nullopt;
    auto cipher = Crypto::desECBEncrypt(key.substr(0, Crypto::DESKeySize), plainText, Crypto::Padding::None);
    if (!cipher)
        return std::nullopt;
    return base64Encode(*cipher);
}

std::optional<Bytes> EncryptAES(ByteView data, std::string_view key)
{
    return Crypto::desECBEncrypt(zeroFilledKey(key, Crypto::DESKeySize), data, Crypto::Padding::None);
}

std::optional<Bytes> DecryptAES(ByteView data, std::string_view key)
{
    Bytes zeroIV(Crypto::AESBlockSize, 0);
    return Crypto::aes256CBCDecrypt(zeroFilledKey(key, Crypto::AES256KeySize), zeroIV, data, Crypto::Padding::PKCS7);
}
