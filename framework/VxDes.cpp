#include "VxDes.h"

#include <cstring>

namespace {

// Clears memory in a way the compiler may not drop as a dead store.
void secureZero(void* data, std::size_t size)
{
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    while (size--) *p++ = 0;
}

} // namespace

const unsigned char Des::IP_Table[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22, 14, 6,
    64, 56, 48, 40, 32, 24, 16, 8, 57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,
};

const unsigned char Des::IPR_Table[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31, 38, 6, 46, 14, 54, 22, 62, 30,
    37, 5, 45, 13, 53, 21, 61, 29, 36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25,
};

const unsigned char Des::E_Table[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,
};

const unsigned char Des::P_Table[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6, 22, 11, 4, 25,
};

const unsigned char Des::PC1_Table[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43, 35, 27,
    19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};

const unsigned char Des::PC2_Table[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};

const unsigned char Des::LOOP_Table[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

const unsigned char Des::S_Box[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}},
};

Des::Des() : _key{}, _schedule1{}, _schedule2{}, _triple(false) {}

Des::~Des() { _wipe(); }

void Des::_wipe()
{
    secureZero(_key, sizeof _key);
    secureZero(_schedule1, sizeof _schedule1);
    secureZero(_schedule2, sizeof _schedule2);
    _triple = false;
}

bool Des::Des_Go(unsigned char* out, const unsigned char* in, std::size_t length, const unsigned char* key,
                 std::size_t keyLength, bool decrypt)
{
    if (!out || !in || !key) return false;
    std::size_t blocks = (length + 7) / 8;
    if (blocks == 0) return false;
    Des des;
    des.SetKey(key, keyLength);
    unsigned char block[8];
    for (std::size_t i = 0; i < blocks; ++i) {
        std::memcpy(block, in + 8 * i, 8);
        DES(block, block, des._schedule1, decrypt);
        if (des._triple) {
            DES(block, block, des._schedule2, !decrypt);
            DES(block, block, des._schedule1, decrypt);
        }
        std::memcpy(out + 8 * i, block, 8);
    }
    secureZero(block, sizeof block);
    return true;
}

void Des::SetKey(const unsigned char* key, std::size_t keyLength)
{
    std::memset(_key, 0, sizeof _key);
    std::size_t n = keyLength < 16 ? keyLength : 16;
    if (key) std::memcpy(_key, key, n);
    SetSubKey(_schedule1, _key);
    _triple = keyLength > 8;
    if (_triple) SetSubKey(_schedule2, _key + 8);
}

void Des::SetSubKey(Schedule& schedule, const unsigned char key8[8])
{
    Bit bits[64];
    ByteToBit(bits, key8, 64);
    Transform(bits, bits, PC1_Table, 56);
    for (int round = 0; round < 16; ++round) {
        RotateL(bits, 28, LOOP_Table[round]);
        RotateL(bits + 28, 28, LOOP_Table[round]);
        Transform(schedule[round], bits, PC2_Table, 48);
    }
    secureZero(bits, sizeof bits);
}

void Des::DES(unsigned char out8[8], const unsigned char in8[8], const Schedule& schedule, bool decrypt)
{
    Bit bits[64];
    Bit keep[32];
    Bit* left = bits;
    Bit* right = bits + 32;
    ByteToBit(bits, in8, 64);
    Transform(bits, bits, IP_Table, 64);
    if (!decrypt) {
        for (int round = 0; round < 16; ++round) {
            std::memcpy(keep, right, 32);
            F_func(right, schedule[round]);
            Xor(right, left, 32);
            std::memcpy(left, keep, 32);
        }
    } else {
        for (int round = 15; round >= 0; --round) {
            std::memcpy(keep, left, 32);
            F_func(left, schedule[round]);
            Xor(left, right, 32);
            std::memcpy(right, keep, 32);
        }
    }
    // The halves go into the final permutation as they stand.
    Transform(bits, bits, IPR_Table, 64);
    BitToByte(out8, bits, 64);
    secureZero(bits, sizeof bits);
    secureZero(keep, sizeof keep);
}

void Des::F_func(Bit half[32], const Bit subKey[48])
{
    Bit expanded[48];
    Transform(expanded, half, E_Table, 48);
    Xor(expanded, subKey, 48);
    S_func(half, expanded);
    Transform(half, half, P_Table, 32);
    secureZero(expanded, sizeof expanded);
}

void Des::S_func(Bit out32[32], const Bit in48[48])
{
    for (int g = 0; g < 8; ++g) {
        const Bit* b = in48 + 6 * g;
        int row = 2 * b[0] + b[5];
        int column = 8 * b[1] + 4 * b[2] + 2 * b[3] + b[4];
        unsigned char value = S_Box[g][row][column];
        ByteToBit(out32 + 4 * g, &value, 4);
    }
}

void Des::Transform(Bit* out, const Bit* in, const unsigned char* table, std::size_t count)
{
    // The copy covers the input bits the table names (at most 64), so out may equal in.
    Bit copy[64];
    std::size_t used = 0;
    for (std::size_t j = 0; j < count; ++j) used = table[j] > used ? table[j] : used;
    std::memcpy(copy, in, used);
    for (std::size_t j = 0; j < count; ++j) out[j] = copy[table[j] - 1];
    secureZero(copy, sizeof copy);
}

void Des::Xor(Bit* a, const Bit* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) a[i] = a[i] != b[i];
}

void Des::RotateL(Bit* bits, std::size_t count, std::size_t shift)
{
    if (count == 0) return;
    shift %= count;
    Bit copy[64];
    std::memcpy(copy, bits, count);
    for (std::size_t i = 0; i < count; ++i) bits[i] = copy[(i + shift) % count];
    secureZero(copy, sizeof copy);
}

void Des::ByteToBit(Bit* bits, const unsigned char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) bits[i] = (bytes[i / 8] >> (i % 8)) & 1;
}

void Des::BitToByte(unsigned char* bytes, const Bit* bits, std::size_t count)
{
    std::memset(bytes, 0, (count + 7) / 8);
    for (std::size_t i = 0; i < count; ++i) bytes[i / 8] |= static_cast<unsigned char>(bits[i] << (i % 8));
}
