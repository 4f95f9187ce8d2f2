// The MD5 digest of RFC 1321, unchanged, and its text form as 32 lower-case hexadecimal digits.
// The sealed stored files keep the digest of their plain text to notice any change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct VxMD5Context {
    uint32_t count[2];       // bits hashed so far, low word first
    uint32_t state[4];       // A, B, C, D
    unsigned char buffer[64]; // input not yet hashed
    unsigned char digest[16]; // written by MD5Final
};

void MD5Init(VxMD5Context* context);
void MD5Update(VxMD5Context* context, const unsigned char* data, std::size_t length);
// Pads, finishes and writes the digest into context->digest.
void MD5Final(VxMD5Context* context);

// The digest of the bytes as 32 lower-case hexadecimal digits.
std::string cpMD5(const unsigned char* data, std::size_t length);
