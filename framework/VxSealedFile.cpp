/*
 * Saves and loads files, either as they are or sealed, and encrypts texts held in memory. A sealed
 * file holds, in this order, the digest's length, the digest of the plain text, the plain length,
 * the cipher length and the cipher text; gSaveFile writes this layout and unseal reads it, so the
 * two must change together. Files and memory texts use separate keys, and each use of a key first
 * passes VxSealKeyIsValid, so a key of the wrong form makes the operation fail before anything is
 * encrypted or decrypted.
 */
#include "VxSealedFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "Log.h"
#include "VxDes.h"
#include "VxFile.h"
#include "VxMD5.h"
#include "VxSealKeys.h"

#ifndef KW_FILE_KEY
#define KW_FILE_KEY ""
#endif
#ifndef KW_MEMORY_KEY
#define KW_MEMORY_KEY ""
#endif

namespace {

// Must equal the length of the string cpMD5 returns, because gSaveFile writes this number in front
// of that string.
const uint32_t kDigestLength = 32;
const std::size_t kFileKeyCharacters = 17;
const std::size_t kMemoryKeyCharacters = 10;

// The key text of the build setting, with its terminating zero byte as the last key byte.
bool keyBytes(const char* key, std::size_t characters, const char* setting, const unsigned char*& bytes,
              std::size_t& length)
{
    if (!VxSealKeyIsValid(key, characters, setting)) return false;
    // Points into the caller's key text without copying it, so the text must outlive the use of
    // the bytes.
    bytes = reinterpret_cast<const unsigned char*>(key);
    length = characters + 1;
    return true;
}

void putU32(std::vector<unsigned char>& out, uint32_t value)
{
    // Lowest byte first whatever the machine's own order, as getU32 expects: 288 is written as 32,
    // 1, 0, 0.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool getU32(const unsigned char* data, unsigned long size, unsigned long& at, uint32_t& value)
{
    // The first test keeps the unsigned subtraction from wrapping round. On failure the position
    // stays unchanged.
    if (at > size || size - at < 4) return false;
    value = static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8) |
            (static_cast<uint32_t>(data[at + 2]) << 16) | (static_cast<uint32_t>(data[at + 3]) << 24);
    at += 4;
    return true;
}

// The plain text of a sealed file's bytes, or false.
bool unseal(const unsigned char* file, unsigned long size, std::vector<unsigned char>& plain)
{
    const unsigned char* key;
    std::size_t keyLength;
    if (!keyBytes(KW_FILE_KEY, kFileKeyCharacters, "KW_FILE_KEY", key, keyLength)) return false;
    unsigned long at = 0;
    uint32_t digestLength, plainLength, cipherLength;
    if (!getU32(file, size, at, digestLength) || digestLength != kDigestLength) return false;
    if (size - at < digestLength) return false;
    std::string digest(reinterpret_cast<const char*>(file + at), digestLength);
    at += digestLength;
    if (!getU32(file, size, at, plainLength) || !getU32(file, size, at, cipherLength)) return false;
    // These lengths come from the file, so they are checked before bytes are copied by them. DES
    // works on blocks of 8 bytes, and a plain length within the cipher length means the resize
    // below can only cut off padding.
    if (cipherLength % 8 != 0 || cipherLength > size - at || plainLength > cipherLength) return false;
    plain.assign(file + at, file + at + cipherLength);
    if (cipherLength > 0) Des::Des_Go(plain.data(), plain.data(), cipherLength, key, keyLength, true);
    plain.resize(plainLength);
    // The digest covers the text without its padding, so a wrong key or changed bytes show up
    // here. The output is already filled by then; callers must go by the result.
    return cpMD5(plain.data(), plain.size()) == digest;
}

} // namespace

bool VxSealKeyIsValid(const char* key, std::size_t characters, const char* setting)
{
    std::size_t n = key ? std::strlen(key) : 0;
    bool printable = true;
    // Bytes above 0x7E fail whether char is signed or not: they are either negative or too large.
    for (std::size_t i = 0; i < n; ++i) printable = printable && key[i] >= 0x20 && key[i] <= 0x7E;
    if (n != characters || !printable) {
        engine::log("%s is not set to %zu printable ASCII characters; sealed data cannot be used", setting,
                    characters);
        return false;
    }
    return true;
}

void gSaveFile(const std::string& path, const void* data, unsigned long length, bool sealed)
{
    // Null data is saved as empty content, whatever length was passed.
    if (!data) length = 0;
    std::vector<unsigned char> out;
    if (!sealed) {
        out.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + length);
    } else {
        const unsigned char* key;
        std::size_t keyLength;
        // The limit leaves room for rounding up to a block: 0xFFFFFFF0 + 7 still fits in 32 bits.
        if (!keyBytes(KW_FILE_KEY, kFileKeyCharacters, "KW_FILE_KEY", key, keyLength) || length > 0xFFFFFFF0UL) {
            engine::log("gSaveFile() failed:file_name=%s", path.c_str());
            return;
        }
        uint32_t plainLength = static_cast<uint32_t>(length);
        // Rounds up to whole blocks: 13 bytes become 16, 16 stay 16 and 0 stays 0. With 13 bytes
        // the file is 4 + 32 + 4 + 4 + 16 = 60 long.
        uint32_t cipherLength = (plainLength + 7) / 8 * 8;
        std::vector<unsigned char> cipher(cipherLength, 0);
        if (length > 0) std::memcpy(cipher.data(), data, length);
        if (cipherLength > 0) Des::Des_Go(cipher.data(), cipher.data(), cipherLength, key, keyLength, false);
        std::string digest = cpMD5(static_cast<const unsigned char*>(data), length);
        putU32(out, kDigestLength);
        out.insert(out.end(), digest.begin(), digest.end());
        putU32(out, plainLength);
        putU32(out, cipherLength);
        out.insert(out.end(), cipher.begin(), cipher.end());
    }
    // The caller gets no result; a failed write shows only in the log.
    if (!VxFileWriteReplacing(path, out.data(), out.size())) engine::log("gSaveFile() failed:file_name=%s", path.c_str());
}

// Returns an array that the caller frees with delete[]. A sealed file that cannot be opened gives
// null and a length of 0.
unsigned char* gGetFile(const std::string& path, unsigned long& length, bool sealed)
{
    unsigned long size = 0;
    unsigned char* file = VxFileRead(path, size);
    length = size;
    if (!file || !sealed) return file;
    std::vector<unsigned char> plain;
    bool ok = unseal(file, size, plain);
    delete[] file;
    length = 0;
    if (!ok) return nullptr;
    // One extra zero byte, not counted in the length, lets unsealed text be read as a C string.
    unsigned char* out = new unsigned char[plain.size() + 1];
    if (!plain.empty()) std::memcpy(out, plain.data(), plain.size());
    out[plain.size()] = 0;
    length = plain.size();
    return out;
}

// Returns an array that the caller frees with delete[], or null for empty text or an unusable key.
// The length given back is the padded one, 16 for a text of 10, so the caller must keep the text's
// own length for VxDecrypt.
unsigned char* VxEncrypt(const std::string& text, unsigned int& length)
{
    length = 0;
    const unsigned char* key;
    std::size_t keyLength;
    if (text.empty() || !keyBytes(KW_MEMORY_KEY, kMemoryKeyCharacters, "KW_MEMORY_KEY", key, keyLength)) return nullptr;
    std::size_t padded = (text.size() + 7) / 8 * 8;
    unsigned char* out = new unsigned char[padded];
    std::memset(out, 0, padded);
    std::memcpy(out, text.data(), text.size());
    Des::Des_Go(out, out, padded, key, keyLength, false);
    length = static_cast<unsigned int>(padded);
    return out;
}

char* VxDecrypt(const std::string& cipherText, unsigned int plainLength)
{
    const unsigned char* key;
    std::size_t keyLength;
    if (cipherText.empty() || cipherText.size() < plainLength || cipherText.size() % 8 != 0) return nullptr;
    if (!keyBytes(KW_MEMORY_KEY, kMemoryKeyCharacters, "KW_MEMORY_KEY", key, keyLength)) return nullptr;
    // Decryption runs in place, so it needs a copy of the constant input.
    std::vector<unsigned char> work(cipherText.begin(), cipherText.end());
    Des::Des_Go(work.data(), work.data(), work.size(), key, keyLength, true);
    // Copies only plainLength bytes, which drops the padding, and adds a terminating zero. The
    // caller frees the array with delete[].
    char* out = new char[plainLength + 1];
    std::memcpy(out, work.data(), plainLength);
    out[plainLength] = '\0';
    return out;
}
