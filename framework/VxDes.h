// The framework's own block cipher for sealed stored files: the DES structure over 8-byte
// blocks, bit per byte, in single mode (a key of up to 8 bytes) or two-key triple mode
// (encipher, decipher, encipher; a key of 9 to 16 bytes, the second key zero-filled), blocks
// in electronic-codebook order. It uses the published DES tables but departs from published
// DES in three places at once, so a standard DES cannot read what it writes:
//   - bits are taken from and put into bytes least significant bit first;
//   - each S-box value enters its four bits least significant bit first;
//   - the halves are not exchanged before the final permutation.
// Enciphering and deciphering remain exact inverses.
//
// All working state (key bytes, both sub-key schedules, block bits) lives in the Des object;
// Des_Go makes one per call and wipes it afterwards, so calls may overlap on any threads.
#pragma once

#include <cstddef>

class Des {
public:
    // Bits, one per byte (0 or 1).
    using Bit = bool;
    // 16 rounds of 48-bit sub-keys.
    using Schedule = Bit[16][48];

    Des();
    ~Des();
    Des(const Des&) = delete;
    Des& operator=(const Des&) = delete;

    // Enciphers (decrypt false) or deciphers ceil(length / 8) whole blocks of in into out
    // (out may equal in; callers pad in with zero bytes). False, doing nothing, when a pointer
    // is null or no block is asked for.
    static bool Des_Go(unsigned char* out, const unsigned char* in, std::size_t length, const unsigned char* key,
                       std::size_t keyLength, bool decrypt);

    // The steps, public so that their parts can be checked one by one.
    // Keeps min(keyLength, 16) key bytes; schedule 1 from bytes 0 to 7, and above 8 bytes
    // schedule 2 from bytes 8 to 15 with triple mode on.
    void SetKey(const unsigned char* key, std::size_t keyLength);
    static void SetSubKey(Schedule& schedule, const unsigned char key8[8]);
    // One block of 8 bytes with a schedule.
    static void DES(unsigned char out8[8], const unsigned char in8[8], const Schedule& schedule, bool decrypt);
    // half = P(S(E(half) xor subKey)), in place.
    static void F_func(Bit half[32], const Bit subKey[48]);
    static void S_func(Bit out32[32], const Bit in48[48]);
    // out[j] = in[table[j] - 1] through a copy, so out may equal in.
    static void Transform(Bit* out, const Bit* in, const unsigned char* table, std::size_t count);
    static void Xor(Bit* a, const Bit* b, std::size_t count);
    static void RotateL(Bit* bits, std::size_t count, std::size_t shift);
    // Bit i is (bytes[i / 8] >> (i % 8)) & 1; BitToByte is the inverse. count is in bits.
    static void ByteToBit(Bit* bits, const unsigned char* bytes, std::size_t count);
    static void BitToByte(unsigned char* bytes, const Bit* bits, std::size_t count);

    bool tripleMode() const { return _triple; }
    const Schedule& schedule1() const { return _schedule1; }
    const Schedule& schedule2() const { return _schedule2; }

    // The published tables, numbered from 1.
    static const unsigned char IP_Table[64];
    static const unsigned char IPR_Table[64];
    static const unsigned char E_Table[48];
    static const unsigned char P_Table[32];
    static const unsigned char PC1_Table[56];
    static const unsigned char PC2_Table[48];
    static const unsigned char S_Box[8][4][16];
    static const unsigned char LOOP_Table[16];

private:
    // Overwrites every secret the object holds.
    void _wipe();

    unsigned char _key[16];
    Schedule _schedule1;
    Schedule _schedule2;
    bool _triple;
};
