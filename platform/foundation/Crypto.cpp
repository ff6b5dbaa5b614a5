/*
 * Wraps OpenSSL's digests, HMAC, random generator and ciphers behind byte-in, byte-out calls.
 * Digests share one helper, and the AES and DES calls all pass through runCipher, which checks
 * sizes, runs the cipher in one go and frees its OpenSSL objects on each way out. The DES calls
 * must load the legacy provider first. Failure shows as nullopt from ciphers and as empty bytes
 * elsewhere.
 */
#include "platform/foundation/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace {

struct CipherFree {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// DES is only in the legacy provider. Loading any provider by hand stops
// OpenSSL from loading the default one by itself, so both are loaded, once,
// and stay loaded for the life of the process.
bool legacyProviderLoaded()
{
    // Function-local statics make the first call load the providers once even when threads race. A
    // failed load is remembered too, so later calls give the same answer.
    static OSSL_PROVIDER* const defaults = OSSL_PROVIDER_load(nullptr, "default");
    static OSSL_PROVIDER* const legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    return defaults && legacy;
}

// Uses a buffer large enough for the longest digest, then cuts it to the length OpenSSL reports;
// empty on failure.
Bytes digest(const EVP_MD* type, ByteView data)
{
    Bytes result(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    if (!EVP_Digest(data.data(), data.size(), result.data(), &length, type, nullptr))
        return {};
    result.resize(length);
    return result;
}

std::optional<Bytes> runCipher(const char* name, ByteView key, ByteView iv, ByteView input, Crypto::Padding padding, bool encrypt)
{
    std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, name, nullptr));
    if (!cipher)
        return std::nullopt;
    // OpenSSL gets only a pointer to the key and reads as many bytes as the cipher needs, so a
    // short key has to be stopped here. The same goes for the IV below.
    if (key.size() != static_cast<size_t>(EVP_CIPHER_get_key_length(cipher.get())))
        return std::nullopt;
    // Zero for ECB, which therefore accepts only an empty IV.
    size_t ivLength = static_cast<size_t>(EVP_CIPHER_get_iv_length(cipher.get()));
    if (iv.size() != ivLength)
        return std::nullopt;
    size_t blockSize = static_cast<size_t>(EVP_CIPHER_get_block_size(cipher.get()));
    // OpenSSL counts in int; keeping a block in reserve means the output length fits as well.
    if (input.size() > static_cast<size_t>(INT_MAX) - blockSize)
        return std::nullopt;

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    if (!EVP_CipherInit_ex2(context.get(), cipher.get(), key.data(), ivLength ? iv.data() : nullptr, encrypt ? 1 : 0, nullptr))
        return std::nullopt;
    // Padding is on by default, so None has to turn it off explicitly.
    EVP_CIPHER_CTX_set_padding(context.get(), padding == Crypto::Padding::PKCS7 ? 1 : 0);

    // Padding can add up to a whole block: 16 bytes under AES with PKCS7 encrypt to 32.
    Bytes output(input.size() + blockSize);
    int written = 0;
    if (!EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())))
        return std::nullopt;
    int finalWritten = 0;
    // Writes the last block after what Update produced. This is also where bad padding, or an
    // incomplete block without padding, is found.
    if (!EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten))
        return std::nullopt;
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

} // namespace

Bytes Crypto::md5(ByteView data)
{
    return digest(EVP_md5(), data);
}

std::string Crypto::md5Hex(ByteView data)
{
    return hexString(md5(data));
}

Bytes Crypto::randomBytes(size_t count)
{
    Bytes bytes(count);
    // RAND_bytes takes an int count, so a larger request also gives an empty result, which callers
    // must check for.
    if (count > INT_MAX || RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        return {};
    return bytes;
}

Bytes Crypto::sha1(ByteView data)
{
    return digest(EVP_sha1(), data);
}

std::string Crypto::sha1Hex(ByteView data)
{
    return hexString(sha1(data));
}

Bytes Crypto::hmacSHA1(ByteView key, ByteView message)
{
    if (key.size() > static_cast<size_t>(INT_MAX))
        return {};
    // OpenSSL takes a null key pointer as "no key"; an empty key is a key.
    static const uint8_t emptyKey = 0;
    const void* keyData = key.empty() ? &emptyKey : key.data();
    Bytes result(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    if (!HMAC(EVP_sha1(), keyData, static_cast<int>(key.size()), message.data(), message.size(), result.data(), &length))
        return {};
    result.resize(length);
    return result;
}

std::string Crypto::hexString(ByteView data)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (uint8_t byte : data) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

std::optional<Bytes> Crypto::aes256CBCEncrypt(ByteView key, ByteView iv, ByteView plain, Padding padding)
{
    return runCipher("AES-256-CBC", key, iv, plain, padding, true);
}

std::optional<Bytes> Crypto::aes256CBCDecrypt(ByteView key, ByteView iv, ByteView cipher, Padding padding)
{
    return runCipher("AES-256-CBC", key, iv, cipher, padding, false);
}

std::optional<Bytes> Crypto::desECBEncrypt(ByteView key, ByteView plain, Padding padding)
{
    // Needed before the fetch in runCipher, which finds DES only once the legacy provider is
    // loaded.
    if (!legacyProviderLoaded())
        return std::nullopt;
    return runCipher("DES-ECB", key, {}, plain, padding, true);
}

std::optional<Bytes> Crypto::desECBDecrypt(ByteView key, ByteView cipher, Padding padding)
{
    if (!legacyProviderLoaded())
        return std::nullopt;
    return runCipher("DES-ECB", key, {}, cipher, padding, false);
}
