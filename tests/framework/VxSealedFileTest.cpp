/*
 * Checks the sealed file format by saving through gSaveFile, looking at the raw bytes, and giving
 * changed copies to gGetFile. A file holds the digest length 32, the digest of the plain text in
 * hex, the plain length, the cipher length and then the cipher text. The fixture's writable
 * directory is shared by the helpers and the checks, so a name sealed in one step can be opened in
 * the next. The last two tests leave files aside and cover the key check and the cipher in memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "VxMD5.h"
#include "VxSealedFile.h"

namespace {

class VxSealedFileTest : public kwtest::EngineTest {
protected:
    // Seals the text into a file and returns the file's bytes.
    std::string seal(const std::string& name, const std::string& plain)
    {
        gSaveFile(writable.file(name), plain.data(), plain.size(), true);
        return writable.read(name);
    }

    // The sealed file's plain text, or "<null>".
    std::string open(const std::string& name, unsigned long* lengthOut = nullptr)
    {
        unsigned long length = 12345;
        unsigned char* data = gGetFile(writable.file(name), length, true);
        // Returns before lengthOut is written, so after a failed read the caller still has its own
        // start value.
        if (!data) return "<null>";
        // The index lies one past the text, so the buffer must hold length + 1 bytes; the extra
        // byte is not counted in length.
        EXPECT_EQ(0, data[length]) << "a sealed read ends with a zero byte";
        std::string text(reinterpret_cast<char*>(data), length);
        delete[] data;
        if (lengthOut) *lengthOut = length;
        return text;
    }
};

// Writes v lowest byte first, the order of the header's number fields: u32(32) gives 20 00 00 00,
// and u32(0xFFFFFFF8) gives F8 FF FF FF.
std::string u32(uint32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
    return out;
}

TEST_F(VxSealedFileTest, HeaderHoldsDigestAndBothLengths)
{
    // The cipher length is rounded up to blocks of 8: 8 plain bytes stay 8, 9 become 16 and the 25
    // of the last row become 32. An empty text has no cipher bytes.
    struct Case {
        std::string plain;
        uint32_t cipherLength;
    } cases[] = {{"", 0}, {"12345678", 8}, {"123456789", 16}, {"{\"uid\":\"u1\",\"token\":\"t7\"}", 32}};
    for (const Case& c : cases) {
        std::string file = seal("login.dat", c.plain);
        const std::string digest =
            cpMD5(reinterpret_cast<const unsigned char*>(c.plain.data()), c.plain.size());
        std::string header = u32(32) + digest + u32(static_cast<uint32_t>(c.plain.size())) + u32(c.cipherLength);
        ASSERT_EQ(header.size() + c.cipherLength, file.size()) << c.plain;
        EXPECT_EQ(header, file.substr(0, header.size())) << c.plain;
        // An empty search text is found at position 0, so this check would fail for the empty row.
        if (!c.plain.empty()) {
            EXPECT_EQ(std::string::npos, file.find(c.plain)) << "plain text shows through";
        }
        unsigned long length = 99;
        EXPECT_EQ(c.plain, open("login.dat", &length));
        EXPECT_EQ(c.plain.size(), length);
    }
    // Offset 4 skips the digest length. The fixed value is the MD5 of no bytes, so this check does
    // not lean on cpMD5.
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", seal("empty", "").substr(4, 32));
}

TEST_F(VxSealedFileTest, ZeroBytesInThePlainTextSurvive)
{
    const std::string plain("a\0b\0", 4);
    seal("z", plain);
    EXPECT_EQ(plain, open("z"));
}

TEST_F(VxSealedFileTest, AnyChangedByteOfDigestOrCipherMakesTheFileUnreadable)
{
    const std::string file = seal("login.dat", "{\"uid\":\"player-1\"}");
    const std::size_t digestEnd = 36, cipherStart = 44;
    // Flips the lowest bit of one byte at a time: 0 to 3 are the digest length, 4 to 35 the
    // digest, and 44 onwards the cipher text. Here 18 plain bytes make 24 cipher bytes and a file
    // of 68.
    for (std::size_t at = 0; at < file.size(); ++at) {
        if (at >= digestEnd && at < cipherStart) continue; // the lengths have their own test
        std::string changed = file;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        writable.write("bad.dat", changed);
        EXPECT_EQ("<null>", open("bad.dat")) << "byte " << at;
    }
}

TEST_F(VxSealedFileTest, InconsistentLengthsAndCutFilesAreRejected)
{
    const std::string plain = "0123456789abcdef01234";
    const std::string file = seal("login.dat", plain); // P = 21, C = 24
    const std::string digest = file.substr(4, 32);
    const std::string cipher = file.substr(44);
    // A cipher length of 23 lies within the 24 bytes present but is not whole blocks; 32 is whole
    // blocks but runs past the end. 0xFFFFFFF8 is a multiple of 8 too, and 44 + 0xFFFFFFF8 wraps
    // to 36 in 32 bits, which would seem to lie inside the file. A plain length of 20 fits the
    // cipher, so it takes the digest, made over 21 bytes, to reject it.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"digest length not 32", u32(31) + digest + u32(21) + u32(24) + cipher},
        {"cipher length not a multiple of 8", u32(32) + digest + u32(21) + u32(23) + cipher},
        {"cipher length beyond the file", u32(32) + digest + u32(21) + u32(32) + cipher},
        {"huge cipher length", u32(32) + digest + u32(21) + u32(0xFFFFFFF8u) + cipher},
        {"plain length beyond the cipher", u32(32) + digest + u32(25) + u32(24) + cipher},
        {"plain length changed", u32(32) + digest + u32(20) + u32(24) + cipher},
        {"huge digest length", u32(0xFFFFFFFFu) + digest},
        {"empty file", ""},
        {"cut in the digest length", file.substr(0, 3)},
        {"cut in the digest", file.substr(0, 20)},
        {"cut in the plain length", file.substr(0, 38)},
        {"cut in the cipher length", file.substr(0, 42)},
        {"cut in the cipher text", file.substr(0, file.size() - 1)},
    };
    for (const Case& c : cases) {
        writable.write("bad.dat", c.bytes);
        EXPECT_EQ("<null>", open("bad.dat")) << c.what;
    }
    // Extra bytes after the cipher text are not part of the file's content.
    writable.write("long.dat", file + "tail");
    EXPECT_EQ(plain, open("long.dat"));
    EXPECT_EQ("<null>", open("missing.dat"));
}

TEST_F(VxSealedFileTest, UnsealedModeStoresAndReadsTheBytesAsTheyAre)
{
    const std::string sealed = seal("login.dat", "secret");
    unsigned long length = 0;
    unsigned char* raw = gGetFile(writable.file("login.dat"), length, false);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(sealed, std::string(reinterpret_cast<char*>(raw), length));
    delete[] raw;

    gSaveFile(writable.file("plain.txt"), "as is", 5, false);
    EXPECT_EQ("as is", writable.read("plain.txt"));
    EXPECT_EQ(nullptr, gGetFile(writable.file("none"), length, false));
}

TEST_F(VxSealedFileTest, FailedSaveLogsAndKeepsTheOldFile)
{
    kwtest::LogCapture log;
    gSaveFile(writable.file("no/dir/login.dat"), "x", 1, true);
    EXPECT_TRUE(log.contains("gSaveFile() failed:file_name=" + writable.file("no/dir/login.dat")));
    seal("login.dat", "old");
    // A write that cannot finish (here: the temporary file's place is taken by a directory)
    // leaves the old sealed file whole.
    ::mkdir(writable.file("login.dat.tmp").c_str(), 0700);
    gSaveFile(writable.file("login.dat"), "new", 3, true);
    EXPECT_EQ("old", open("login.dat"));
    EXPECT_FALSE(log.contains("old"));
}

TEST_F(VxSealedFileTest, KeyCheckAcceptsOnlyTheExactFormAndNeverLogsTheKey)
{
    kwtest::LogCapture log;
    // A key needs exactly the given number of characters, all printable ASCII, so a tab or the
    // byte 0x80 fails even at the right length. The literal is split after \x80 because the hex
    // escape would otherwise take in the digits 6789.
    struct Case {
        const char* key;
        std::size_t characters;
        bool valid;
    } cases[] = {
        {"abcdefghijklmnopq", 17, true}, {"abcdefghijklmnop", 17, false}, {"", 17, false},
        {nullptr, 17, false},            {"0123456789", 10, true},        {"0123456789a", 10, false},
        {"01234\t6789", 10, false},      {"01234\x80" "6789", 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.valid, VxSealKeyIsValid(c.key, c.characters, "KW_TEST_KEY")) << (c.key ? c.key : "null");
    }
    EXPECT_TRUE(log.contains("KW_TEST_KEY is not set to 17 printable ASCII characters"));
    // These 16 characters also begin the valid 17-character key, so one search covers both.
    EXPECT_FALSE(log.contains("abcdefghijklmnop"));
}

TEST_F(VxSealedFileTest, MemoryCipherRoundTrips)
{
    struct Case {
        std::string text;
        unsigned int padded;
    } cases[] = {{"a", 8}, {"12345678", 8}, {"player token 42", 16}};
    for (const Case& c : cases) {
        unsigned int length = 0;
        unsigned char* cipher = VxEncrypt(c.text, length);
        ASSERT_NE(nullptr, cipher);
        EXPECT_EQ(c.padded, length);
        std::string cipherText(reinterpret_cast<char*>(cipher), length);
        delete[] cipher;
        // The cipher length is rounded up, so the plain length has to be passed along. The result
        // must end with a zero byte, as the comparison builds a string from the bare pointer.
        char* plain = VxDecrypt(cipherText, static_cast<unsigned int>(c.text.size()));
        ASSERT_NE(nullptr, plain);
        EXPECT_EQ(c.text, std::string(plain));
        delete[] plain;
    }
    // The 7 must be overwritten with 0 although there is nothing to encrypt.
    unsigned int length = 7;
    EXPECT_EQ(nullptr, VxEncrypt("", length));
    EXPECT_EQ(0u, length);
    EXPECT_EQ(nullptr, VxDecrypt("", 0));
    EXPECT_EQ(nullptr, VxDecrypt("12345678", 9));
    EXPECT_EQ(nullptr, VxDecrypt("123456789", 1)); // not whole blocks
}

} // namespace
