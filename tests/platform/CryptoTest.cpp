/*
 * Checks the digests, the keyed digest and the AES and DES ciphers against published vectors, then
 * probes padding and bad arguments. Expected bytes are written as hex and turned into Bytes by a
 * small helper. The ciphers return an optional: a wrong key length, a wrong IV length or input
 * that is not whole blocks gives no value, while empty input can still succeed. No state is shared
 * between the tests.
 */
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"

#include <gtest/gtest.h>

namespace {

constexpr auto PKCS7 = Crypto::Padding::PKCS7;
constexpr auto NoPadding = Crypto::Padding::None;

// Takes two digits at a time, so "0a1b" gives the bytes 0x0a and 0x1b. An odd last digit is
// dropped, and std::stoi throws when a pair does not start with a hex digit.
Bytes fromHex(std::string_view hex)
{
    Bytes bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    return bytes;
}

} // namespace

TEST(Crypto, MD5MatchesRFC1321)
{
    // The 62-character input leaves no room for the padding byte and the 8-byte length in its
    // 64-byte block (62 + 1 + 8 = 71), so the padding spills into a second block. The 80-character
    // one fills more than a block by itself.
    const std::pair<std::string, std::string> cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& [input, hex] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Crypto::md5Hex(input), hex);
        EXPECT_EQ(Crypto::md5(input), fromHex(hex));
    }
    // A default view, with no string behind it, must hash like the empty string in the table.
    EXPECT_EQ(Crypto::md5Hex(ByteView()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Crypto, SHA1MatchesFIPS180)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
        { "abc", "a9993e364706816aba3e25717850c26c9cd0d89d" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1" },
        { std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f" },
    };
    for (const auto& [input, hex] : cases) {
        // Cut to 60 characters so that a failure does not print the million-character input.
        SCOPED_TRACE(input.substr(0, 60));
        EXPECT_EQ(Crypto::sha1Hex(input), hex);
        EXPECT_EQ(Crypto::sha1(input), fromHex(hex));
    }
}

TEST(Crypto, HMACSHA1MatchesRFC2202)
{
    struct Case {
        Bytes key;
        Bytes message;
        std::string hex;
    };
    auto text = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
    // HMAC-SHA1 works on 64-byte blocks: the 20-byte keys are filled up with zeros, whereas the
    // 80-byte keys are hashed first. Both paths need a vector.
    const Case cases[] = {
        { Bytes(20, 0x0b), text("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00" },
        { text("Jefe"), text("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79" },
        { Bytes(20, 0xaa), Bytes(50, 0xdd), "125d7342b9ac11cd91a39af48aa17b4f63f175d3" },
        { Bytes(80, 0xaa), text("Test Using Larger Than Block-Size Key - Hash Key First"), "aa4ae5e15272d00e95705637ce8a3b55ed402112" },
        { Bytes(80, 0xaa), text("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"), "e8e99d0f45237d786d6bbaa7965c7808bbff1a91" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(Crypto::hmacSHA1(c.key, c.message), fromHex(c.hex));
    }
    // An empty key is a key, not a missing one.
    EXPECT_EQ(Crypto::hexString(Crypto::hmacSHA1("", "")), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(Crypto, SignatureTextIsBase64OfHMACWithoutLineBreaks)
{
    // The digest has 20 bytes, so its Base64 text has 28 characters with one "=" at the end. The
    // "/" in it shows the standard alphabet, not the one for URLs.
    std::string signature = Base64::encode(Crypto::hmacSHA1("Jefe", "what do ya want for nothing?"));
    EXPECT_EQ(signature, "7/zfauXrL6LSdBbV8YTfnCWafHk=");
}

TEST(Crypto, AES256CBCMatchesSP800_38A)
{
    Bytes key = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = fromHex("000102030405060708090a0b0c0d0e0f");
    // Four blocks of 16 bytes, so the chaining from one block to the next is covered and not just
    // the use of the IV.
    Bytes plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                          "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    Bytes cipher = fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                           "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    EXPECT_EQ(Crypto::aes256CBCEncrypt(key, iv, plain, NoPadding), cipher);
    EXPECT_EQ(Crypto::aes256CBCDecrypt(key, iv, cipher, NoPadding), plain);
}

TEST(Crypto, AESWithPaddingRoundTripsAndRejectsBadInput)
{
    Bytes key(32, 0x11);
    Bytes zeroIV(16, 0);
    for (size_t length : { 0, 1, 15, 16, 17, 100 }) {
        SCOPED_TRACE(length);
        Bytes plain(length, 0x5a);
        auto cipher = Crypto::aes256CBCEncrypt(key, zeroIV, plain, PKCS7);
        ASSERT_TRUE(cipher);
        // Padding adds at least one byte, so whole blocks grow by a full block: 15 bytes give 16,
        // 16 give 32 and 100 give 112.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(Crypto::aes256CBCDecrypt(key, zeroIV, *cipher, PKCS7), plain);
    }
    auto cipher = Crypto::aes256CBCEncrypt(key, zeroIV, "secret text", PKCS7);
    ASSERT_TRUE(cipher);
    EXPECT_FALSE(Crypto::aes256CBCEncrypt(Bytes(16, 1), zeroIV, "x", PKCS7)) << "a 128-bit key";
    EXPECT_FALSE(Crypto::aes256CBCEncrypt(key, Bytes(8, 0), "x", PKCS7)) << "a short IV";
    EXPECT_FALSE(Crypto::aes256CBCEncrypt(key, zeroIV, "seventeen bytes!!", NoPadding));
    EXPECT_FALSE(Crypto::aes256CBCDecrypt(key, zeroIV, Bytes(cipher->begin(), cipher->end() - 1), PKCS7)) << "truncated";
    // Only the padding check notices a wrong key here. Another pair of keys could by chance
    // decrypt to a valid ending, such as a last byte of 1, so changing the keys or the text may
    // change this result.
    EXPECT_FALSE(Crypto::aes256CBCDecrypt(Bytes(32, 0x22), zeroIV, *cipher, PKCS7)) << "wrong key, bad padding";
}

TEST(Crypto, DESECBMatchesTheClassicVector)
{
    Bytes key = fromHex("133457799bbcdff1");
    Bytes plain = fromHex("0123456789abcdef");
    Bytes cipher = fromHex("85e813540f0ab405");
    EXPECT_EQ(Crypto::desECBEncrypt(key, plain, NoPadding), cipher);
    EXPECT_EQ(Crypto::desECBDecrypt(key, cipher, NoPadding), plain);
}

TEST(Crypto, DESECBPaddingAndBlocks)
{
    std::string key = "k3y-8b!t";
    auto padded = Crypto::desECBEncrypt(key, "twelve bytes", PKCS7);
    ASSERT_TRUE(padded);
    // DES has 8-byte blocks, so 12 bytes take 4 bytes of padding.
    EXPECT_EQ(padded->size(), 16u);
    EXPECT_EQ(Crypto::desECBDecrypt(key, *padded, PKCS7), ByteView("twelve bytes").toBytes());

    // Without padding the input must be whole blocks; ECB is deterministic.
    EXPECT_FALSE(Crypto::desECBEncrypt(key, "twelve bytes", NoPadding));
    auto first = Crypto::desECBEncrypt(key, "sixteen bytes!!!", NoPadding);
    ASSERT_TRUE(first);
    EXPECT_EQ(Base64::encode(*first).size(), 24u);
    EXPECT_EQ(Crypto::desECBEncrypt(key, "sixteen bytes!!!", NoPadding), first);
    // Empty input is zero whole blocks: the result is present but empty, which differs from the
    // missing value of a failure.
    EXPECT_EQ(Crypto::desECBEncrypt(key, "", NoPadding), Bytes());

    EXPECT_FALSE(Crypto::desECBEncrypt("short", "12345678", NoPadding)) << "a key of 5 bytes";
    EXPECT_FALSE(Crypto::desECBEncrypt("ninebytes", "12345678", NoPadding)) << "a key of 9 bytes";
    EXPECT_FALSE(Crypto::desECBDecrypt(key, Bytes(7, 0), PKCS7)) << "not whole blocks";
}
