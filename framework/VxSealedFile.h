// Sealed stored files: data kept on the device that must be neither readable nor silently
// altered (the account file "login.dat"). The plain text is enciphered with the two-key triple
// mode of Des under the file key and stored with the MD5 of the plain text, which is compared
// when the file is read back. Layout, integers unsigned 32-bit little-endian, no padding:
//
//   digest length (32) | digest: 32 lower-case hex digits | plain length P |
//   cipher length C (P rounded up to a multiple of 8) | C bytes of cipher text
//
// The cipher text is the plain text followed by C - P zero bytes. Both functions also have an
// unsealed mode that stores the bytes as they are. VxEncrypt and VxDecrypt encipher a text in
// memory under a second key. Both keys are build settings (a file key of 17 printable ASCII
// characters, a memory key of 10); with a key missing or malformed, every operation that needs
// it logs and fails.
#pragma once

#include <cstddef>
#include <string>

// Writes the bytes, sealed or as they are, through a temporary file renamed over the path;
// logs "gSaveFile() failed:file_name=%s" and leaves any old file in place when that fails.
void gSaveFile(const std::string& path, const void* data, unsigned long length, bool sealed);
// A new buffer (array form of new, owned by the caller) or null; length receives its byte
// count. Sealed: the P plain bytes and one zero byte; null when the file is cut short, its
// fields disagree or the digest does not match. Unsealed: the file's bytes as they are.
unsigned char* gGetFile(const std::string& path, unsigned long& length, bool sealed);

// The text's bytes zero-padded to a multiple of 8 and enciphered with the memory key; length
// receives the padded length. Null for the empty text.
unsigned char* VxEncrypt(const std::string& text, unsigned int& length);
// plainLength bytes and a zero byte, deciphered from the cipher text (a multiple of 8 bytes)
// with the memory key. Null when the cipher text is empty, shorter than plainLength or not a
// whole number of blocks.
char* VxDecrypt(const std::string& cipherText, unsigned int plainLength);

// True when the key text has exactly that many printable ASCII characters; otherwise logs that
// the named build setting is unusable (never the key itself) and gives false.
bool VxSealKeyIsValid(const char* key, std::size_t characters, const char* setting);
