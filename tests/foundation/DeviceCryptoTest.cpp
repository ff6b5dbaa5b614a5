/*
 * Checks the RSA, DES and AES helpers against independent counterparts, namely a test certificate
 * that can decrypt and the Crypto functions, and then the slots of the keychain helper. RSA reads
 * its public key from public_key.der in the bundle, so the RSA tests set up a TestBundle and its
 * file before calling RSA::create. Input that a cipher helper cannot take comes back as nullopt.
 */
#include "tests/support/TestBundle.h"
#include "tests/support/TestCertificate.h"

#include "foundation/Category/NSData+AES.h"
#include "foundation/KeychainHelper.h"
#include "foundation/RSA.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Crypto.h"

#include <gtest/gtest.h>

TEST(RSA, NeedsTheCertificateResource)
{
    TestBundle bundle;
    bundle.remove("public_key.der");
    EXPECT_EQ(RSA::create(), nullptr);
    bundle.write("public_key.der", std::string("not a certificate"));
    EXPECT_EQ(RSA::create(), nullptr);
}

TEST(RSA, EncryptsAtMost116BytesWithA1024BitKey)
{
    TestBundle bundle;
    TestCertificate certificate(1024);
    bundle.write("public_key.der", certificate.der());
    auto rsa = RSA::create();
    ASSERT_NE(rsa, nullptr);
    // A 1024-bit key works on 128-byte blocks, and the helper keeps 12 of them back: 128 - 12 =
    // 116. PKCS#1 v1.5 padding itself needs only 11, yet 117 bytes are refused below.
    EXPECT_EQ(rsa->maxPlainLen(), 116u);

    std::string longest(116, 'k');
    auto cipher = rsa->encryptWithString(longest);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 128u);
    EXPECT_EQ(certificate.decrypt(*cipher), Bytes(longest.begin(), longest.end()));
    EXPECT_EQ(rsa->encryptWithString(std::string(117, 'k')), std::nullopt);
    // The padding contains random bytes, so equal texts give different ciphers and cannot be
    // compared by their encrypted form.
    EXPECT_NE(rsa->encryptWithString("same"), rsa->encryptWithString("same"));
}

TEST(RSA, ALargerKeyFailsEveryEncryption)
{
    TestBundle bundle;
    bundle.write("public_key.der", TestCertificate(2048).der());
    // Creation succeeds even with a 2048-bit key; a caller learns that it is unusable only when
    // encryption returns nullopt.
    auto rsa = RSA::create();
    ASSERT_NE(rsa, nullptr);
    EXPECT_EQ(rsa->encryptWithString("short"), std::nullopt);
}

TEST(RSA, ACertificateReplacedInTheBundleIsTheOneUsed)
{
    TestBundle bundle;
    const Bytes secret { 's', 'e', 'c', 'r', 'e', 't' };
    // The second round overwrites the file with another key pair. A public key kept from the first
    // round would produce a cipher that the second certificate cannot decrypt.
    for (int round = 0; round < 2; ++round) {
        TestCertificate certificate(1024);
        bundle.write("public_key.der", certificate.der());
        auto rsa = RSA::create();
        ASSERT_NE(rsa, nullptr);
        auto cipher = rsa->encryptWithData(secret);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(certificate.decrypt(*cipher), secret) << "certificate " << round;
    }
}

TEST(DES, EncryptsWholeBlocksOnly)
{
    // DES works on 8-byte blocks and nothing is padded, so 12 characters are refused while 16
    // pass.
    EXPECT_EQ(encryptUseDES_key("123456789012", "abcdefgh"), std::nullopt);
    auto cipher = encryptUseDES_key("1234567890123456", "abcdefgh");
    ASSERT_TRUE(cipher);
    // The result is Base64 text: 16 cipher bytes make six groups of four characters, 24 in all.
    EXPECT_EQ(cipher->size(), 24u);
    EXPECT_EQ(encryptUseDES_key("1234567890123456", "abcdefgh"), cipher);
    // Only the first 8 key bytes count.
    EXPECT_EQ(encryptUseDES_key("1234567890123456", "abcdefghXYZ"), cipher);
    auto plain = Crypto::desECBDecrypt("abcdefgh", *Base64::decode(*cipher), Crypto::Padding::None);
    EXPECT_EQ(plain, Bytes({ '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6' }));

    // A key under 8 bytes is refused, not filled up. The text may have at most 1024 bytes: 1032 is
    // the next whole block and already fails.
    EXPECT_EQ(encryptUseDES_key("12345678", "short"), std::nullopt);
    EXPECT_EQ(encryptUseDES_key(std::string(1032, 'x'), "abcdefgh"), std::nullopt);
    EXPECT_TRUE(encryptUseDES_key(std::string(1024, 'x'), "abcdefgh"));
}

TEST(DES, BlockOperationsOfTheDataCategory)
{
    // Despite the shared suffix, the two functions do not undo each other: EncryptAES matches DES
    // in ECB mode without padding, while DecryptAES reads AES-256 in CBC mode.
    Bytes block { 1, 2, 3, 4, 5, 6, 7, 8 };
    // A short key is zero-filled.
    EXPECT_EQ(EncryptAES(block, "ab"), Crypto::desECBEncrypt(Bytes { 'a', 'b', 0, 0, 0, 0, 0, 0 }, block, Crypto::Padding::None));
    EXPECT_EQ(EncryptAES(Bytes { 1, 2, 3 }, "abcdefgh"), std::nullopt);

    // Builds by hand the key that DecryptAES derives from "k": the letter, filled up to the 32
    // bytes AES-256 needs.
    Bytes key(32, 0);
    key[0] = 'k';
    auto cipher = Crypto::aes256CBCEncrypt(key, Bytes(16, 0), std::string_view("secret text"), Crypto::Padding::PKCS7);
    ASSERT_TRUE(cipher);
    auto plain = DecryptAES(*cipher, "k");
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), "secret text");
    EXPECT_EQ(DecryptAES(Bytes { 1, 2, 3 }, "k"), std::nullopt);
}

TEST(KeychainHelper, SlotsShareOneItem)
{
    auto& keychain = KeychainHelper::shareKeychainHelper();
    // Slots 2 and 3 name the same attribute, so writing one changes the other. Numbers outside 0
    // to 3 have no attribute and give null.
    EXPECT_STREQ(KeychainHelper::secAttrForType(2), KeychainHelper::secAttrForType(3));
    EXPECT_EQ(KeychainHelper::secAttrForType(4), nullptr);
    EXPECT_EQ(KeychainHelper::secAttrForType(-1), nullptr);

    keychain.setStringForType("uid", 0);
    keychain.setStringForType("uuid", 1);
    keychain.setObject_forKey(Value(Bytes { 1, 2 }), KeychainHelper::secAttrForType(2));
    // Storing an empty Value is ignored: slot 0 still reads "uid" below.
    keychain.setObject_forKey(Value(), KeychainHelper::secAttrForType(0));
    EXPECT_EQ(keychain.stringForType(0), "uid");
    EXPECT_EQ(keychain.stringForType(1), "uuid");
    // Slot 3 reads (and would overwrite) the mobile-game record of slot 2.
    EXPECT_EQ(keychain.objectForKey(KeychainHelper::secAttrForType(3)), Value(Bytes { 1, 2 }));

    keychain.resetKeychain();
    // After a reset the slots hold empty strings, not missing values, so callers have to test for
    // "".
    EXPECT_EQ(keychain.objectForKey(KeychainHelper::secAttrForType(0)), Value(""));
    EXPECT_EQ(keychain.objectForKey(KeychainHelper::secAttrForType(1)), Value(""));
}
