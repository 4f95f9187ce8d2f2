#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#ifdef KW_HAVE_OPENSSL
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>
#include <openssl/evp.h>
#endif

#include "EngineFixture.h"
#include "VxDes.h"
#include "VxMD5.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes randomBytes(std::mt19937& random, std::size_t n)
{
    Bytes out(n);
    for (unsigned char& b : out) b = static_cast<unsigned char>(random());
    return out;
}

std::string md5(const std::string& text)
{
    return cpMD5(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(VxMD5, DigestsOfTheReferenceSuite)
{
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.digest, md5(c.text)) << c.text;
}

TEST(VxMD5, PiecewiseUpdatesGiveTheSameDigest)
{
    std::mt19937 random(7);
    Bytes data = randomBytes(random, 1000);
    std::string whole = cpMD5(data.data(), data.size());
    for (std::size_t piece : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 200u}) {
        VxMD5Context context;
        MD5Init(&context);
        for (std::size_t at = 0; at < data.size(); at += piece) {
            MD5Update(&context, data.data() + at, std::min(piece, data.size() - at));
        }
        MD5Final(&context);
        std::string hex;
        for (unsigned char b : context.digest) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        EXPECT_EQ(whole, hex) << piece;
    }
}

#ifdef KW_HAVE_OPENSSL
TEST(VxMD5, AgreesWithOpenSslOnRandomInputs)
{
    std::mt19937 random(2024);
    for (std::size_t n = 0; n < 300; n += 1 + n / 4) {
        Bytes data = randomBytes(random, n);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        ASSERT_EQ(1, EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr));
        std::string hex;
        for (unsigned int i = 0; i < size; ++i) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", digest[i]);
            hex += two;
        }
        EXPECT_EQ(hex, cpMD5(data.data(), data.size())) << n;
    }
}
#endif

TEST(VxDes, BitsOfBytesAreTakenLeastSignificantFirst)
{
    const unsigned char bytes[2] = {0x01, 0x80};
    Des::Bit bits[16];
    Des::ByteToBit(bits, bytes, 16);
    EXPECT_TRUE(bits[0]);
    for (int i = 1; i < 15; ++i) EXPECT_FALSE(bits[i]) << i;
    EXPECT_TRUE(bits[15]);
    unsigned char back[2];
    Des::BitToByte(back, bits, 16);
    EXPECT_EQ(0, std::memcmp(bytes, back, 2));
    Des::Bit rotating[5] = {1, 0, 0, 1, 1};
    Des::RotateL(rotating, 5, 2);
    const Des::Bit rotated[5] = {0, 1, 1, 1, 0};
    EXPECT_EQ(0, std::memcmp(rotated, rotating, 5));
}

TEST(VxDes, NothingHappensWithoutABlockOrABuffer)
{
    unsigned char in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char out[8] = {};
    const unsigned char key[8] = {'k', 'e', 'y'};
    EXPECT_FALSE(Des::Des_Go(out, in, 0, key, 8, false));
    EXPECT_FALSE(Des::Des_Go(nullptr, in, 8, key, 8, false));
    EXPECT_FALSE(Des::Des_Go(out, nullptr, 8, key, 8, false));
    EXPECT_FALSE(Des::Des_Go(out, in, 8, nullptr, 8, false));
    EXPECT_EQ(Bytes(8, 0), Bytes(out, out + 8));
}

TEST(VxDes, OneToEightBytesMakeOneBlock)
{
    const unsigned char key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char in[16] = {'g', 'o', 'l', 'd'};
    unsigned char one[16] = {};
    unsigned char eight[16] = {};
    ASSERT_TRUE(Des::Des_Go(one, in, 1, key, 8, false));
    ASSERT_TRUE(Des::Des_Go(eight, in, 8, key, 8, false));
    EXPECT_EQ(Bytes(eight, eight + 8), Bytes(one, one + 8));
    EXPECT_EQ(Bytes(8, 0), Bytes(one + 8, one + 16));
}

TEST(VxDes, DecipheringUndoesEncipheringInBothModesAndInPlace)
{
    std::mt19937 random(99);
    for (std::size_t keyLength : {1u, 7u, 8u, 9u, 11u, 16u, 18u}) {
        Bytes key = randomBytes(random, keyLength);
        Bytes plain = randomBytes(random, 64);
        Bytes cipher(64);
        ASSERT_TRUE(Des::Des_Go(cipher.data(), plain.data(), plain.size(), key.data(), key.size(), false));
        EXPECT_NE(plain, cipher) << keyLength;
        Bytes back = cipher;
        ASSERT_TRUE(Des::Des_Go(back.data(), back.data(), back.size(), key.data(), key.size(), true));
        EXPECT_EQ(plain, back) << keyLength;
    }
}

// Enciphers one block of the key with Des's own steps, the way the variant does it.
Bytes block(const Bytes& in, const Des::Schedule& schedule, bool decrypt)
{
    Bytes out(8);
    Des::DES(out.data(), in.data(), schedule, decrypt);
    return out;
}

TEST(VxDes, KeyLengthDecidesBetweenSingleAndTwoKeyTripleMode)
{
    std::mt19937 random(5);
    Bytes plain = randomBytes(random, 8);
    Bytes key = randomBytes(random, 18);
    auto run = [&](std::size_t keyLength) {
        Bytes out(8);
        Des::Des_Go(out.data(), plain.data(), 8, key.data(), keyLength, false);
        return out;
    };
    Des::Schedule first, second, zeroFilled;
    Des::SetSubKey(first, key.data());
    Des::SetSubKey(second, key.data() + 8);
    Bytes ninth(8, 0);
    ninth[0] = key[8];
    Des::SetSubKey(zeroFilled, ninth.data());

    Des des;
    des.SetKey(key.data(), 8);
    EXPECT_FALSE(des.tripleMode());
    des.SetKey(key.data(), 9);
    EXPECT_TRUE(des.tripleMode());

    EXPECT_EQ(block(plain, first, false), run(8));
    // Nine bytes: the second key is byte 8 followed by seven zero bytes.
    EXPECT_EQ(block(block(block(plain, first, false), zeroFilled, true), first, false), run(9));
    EXPECT_EQ(block(block(block(plain, first, false), second, true), first, false), run(16));
    // Bytes beyond sixteen play no part.
    EXPECT_EQ(run(16), run(18));
}

#ifdef KW_HAVE_OPENSSL
unsigned char reverseBits(unsigned char b)
{
    unsigned char r = 0;
    for (int i = 0; i < 8; ++i) r |= static_cast<unsigned char>(((b >> i) & 1) << (7 - i));
    return r;
}

Bytes reversedBytes(const Bytes& in)
{
    Bytes out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = reverseBits(in[i]);
    return out;
}

// Published DES built from Des's tables and steps, undoing each departure of the variant from
// the outside: bytes are bit-reversed on the way in and out (so bits run most significant
// first), the S-box values' bit order is put back behind the round function, and the halves
// are exchanged before the final permutation.
Bytes publishedDes(const Bytes& key, const Bytes& plain)
{
    Bytes keyMsbFirst = reversedBytes(key);
    Bytes plainMsbFirst = reversedBytes(plain);
    Des::Schedule schedule;
    Des::SetSubKey(schedule, keyMsbFirst.data());

    // F of the variant is P(N(s)) where N reverses each four-bit S-box group; published DES
    // wants P(s), which is the variant's result permuted by P o N o P^-1.
    unsigned char pInverse[32];
    for (int j = 0; j < 32; ++j) pInverse[Des::P_Table[j] - 1] = static_cast<unsigned char>(j);
    unsigned char fix[32];
    for (int j = 0; j < 32; ++j) {
        int s = Des::P_Table[j] - 1;
        int nibbleReversed = 4 * (s / 4) + 3 - s % 4;
        fix[j] = static_cast<unsigned char>(pInverse[nibbleReversed] + 1);
    }

    Des::Bit bits[64];
    Des::ByteToBit(bits, plainMsbFirst.data(), 64);
    Des::Transform(bits, bits, Des::IP_Table, 64);
    Des::Bit* left = bits;
    Des::Bit* right = bits + 32;
    for (int round = 0; round < 16; ++round) {
        Des::Bit keep[32];
        std::memcpy(keep, right, 32);
        Des::F_func(right, schedule[round]);
        Des::Transform(right, right, fix, 32);
        Des::Xor(right, left, 32);
        std::memcpy(left, keep, 32);
    }
    Des::Bit swapped[64];
    std::memcpy(swapped, right, 32);
    std::memcpy(swapped + 32, left, 32);
    Des::Transform(swapped, swapped, Des::IPR_Table, 64);
    Bytes out(8);
    Des::BitToByte(out.data(), swapped, 64);
    return reversedBytes(out);
}

Bytes opensslDes(const Bytes& key, const Bytes& plain)
{
    DES_cblock keyBlock;
    std::memcpy(keyBlock, key.data(), 8);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&keyBlock, &schedule);
    DES_cblock in, out;
    std::memcpy(in, plain.data(), 8);
    DES_ecb_encrypt(&in, &out, &schedule, DES_ENCRYPT);
    return Bytes(out, out + 8);
}

TEST(VxDes, TablesAndStepsAreThoseOfPublishedDes)
{
    // The classic worked example of DES.
    const Bytes key = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const Bytes plain = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ((Bytes{0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05}), opensslDes(key, plain));
    EXPECT_EQ(opensslDes(key, plain), publishedDes(key, plain));
    std::mt19937 random(31337);
    for (int i = 0; i < 200; ++i) {
        Bytes k = randomBytes(random, 8);
        Bytes p = randomBytes(random, 8);
        ASSERT_EQ(opensslDes(k, p), publishedDes(k, p)) << i;
    }
}

TEST(VxDes, TheVariantIsNotReadableByPublishedDes)
{
    std::mt19937 random(8);
    Bytes key = randomBytes(random, 8);
    Bytes plain = randomBytes(random, 8);
    Bytes variant(8);
    Des::Des_Go(variant.data(), plain.data(), 8, key.data(), 8, false);
    EXPECT_NE(opensslDes(key, plain), variant);
    EXPECT_NE(opensslDes(reversedBytes(key), reversedBytes(plain)), reversedBytes(variant));
}
#endif

TEST(VxDes, KnownAnswersOfTheVariantStayFixed)
{
    // Pinned outputs: a sealed file written by one build must open in the next.
    const Bytes key = bytesOf("Kw-test-key-1234");
    const Bytes plain = bytesOf("login.dat:{\"u\":1}");
    Bytes padded = plain;
    padded.resize(24, 0);
    Bytes single(24), triple(24);
    Des::Des_Go(single.data(), padded.data(), padded.size(), key.data(), 8, false);
    Des::Des_Go(triple.data(), padded.data(), padded.size(), key.data(), key.size(), false);
    auto hex = [](const Bytes& b) {
        std::string out;
        for (unsigned char c : b) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", c);
            out += two;
        }
        return out;
    };
    EXPECT_EQ("82d40cd9eee4c4f0016322615cba88d8bb99edc2f05c0966", hex(single));
    EXPECT_EQ("3bdf3b0ee0f88c2ea5d238b48559f4aaff6df0f4ee444a44", hex(triple));
}

} // namespace
