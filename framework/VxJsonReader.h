// The JSON reader shared by the value model's loader (VxJson) and the read-only trees of the
// table loads (VxJsonTree). It takes cJSON's parser's decisions: whitespace is any byte up to
// 32, a UTF-8 byte-order mark at the start is skipped, nesting deeper than 1000 is refused, a
// number is the longest prefix that strtod reads of the characters a number may hold, text
// after the first complete value is ignored. Unlike cJSON it refuses a \u escape that is not
// four hex digits or a proper surrogate pair.
//
// What it builds is up to the builder, which makes the values:
//   Value                  a pointer type, null for "nothing"
//   string(text, length)   a string value (the text may hold zero bytes; the builder decides)
//   null(), boolean(b), number(d)
//   array(first, last)     an array of the values of the members in [first, last)
//   object(first, last, text, keyText)
//                          an object of those members, each named by a run of the document
//                          (keyInText) or of keyText; the names are already cut at a zero byte
//   drop(value)            gives a value back after a fault further on
// The members are read onto a per-thread stack first, so that each container is made at its
// final size.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <system_error>
#include <vector>

#include "TextMetrics.h"

// A member read but not yet placed: its value, and for an object its name.
template <typename Value>
struct VxJsonMember {
    Value value;
    std::size_t keyOffset;
    uint32_t keyLength;
    bool keyInText;
};

// strtod in the C locale, whatever the process's locale: the reader's last resort for numbers.
double vx_json_strtod(const char* text, char** after);

template <typename Builder>
class VxJsonReader {
public:
    using Value = typename Builder::Value;
    using Member = VxJsonMember<Value>;

    VxJsonReader(Builder& builder, const char* begin, const char* end)
        : _builder(builder), _text(begin), _p(begin), _end(end), _scratch(buffers().scratch),
          _keyText(buffers().keyText), _members(buffers().members)
    {
    }
    ~VxJsonReader()
    {
        // The buffers stay for the thread's next document, unless this one made them large.
        _scratch.clear();
        _keyText.clear();
        _members.clear();
        if (_members.capacity() > kKeptMembers) std::vector<Member>().swap(_members);
        if (_scratch.capacity() > kKeptText) std::string().swap(_scratch);
        if (_keyText.capacity() > kKeptText) std::string().swap(_keyText);
    }
    VxJsonReader(const VxJsonReader&) = delete;
    VxJsonReader& operator=(const VxJsonReader&) = delete;

    Value document()
    {
        if (_end - _p >= 3 && std::memcmp(_p, "\xEF\xBB\xBF", 3) == 0) _p += 3;
        skipSpace();
        return value(0);
    }

private:
    static constexpr int kNestingLimit = 1000;

    void skipSpace()
    {
        while (_p < _end && static_cast<unsigned char>(*_p) <= 32) ++_p;
    }

    bool literal(const char* word, std::size_t length)
    {
        if (static_cast<std::size_t>(_end - _p) < length || std::memcmp(_p, word, length) != 0) return false;
        _p += length;
        return true;
    }

    Value value(int depth)
    {
        if (_p >= _end) return nullptr;
        switch (*_p) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': {
            const char* text;
            std::size_t length;
            if (!string(text, length)) return nullptr;
            return _builder.string(text, length);
        }
        case 'n': return literal("null", 4) ? _builder.null() : nullptr;
        case 't': return literal("true", 4) ? _builder.boolean(true) : nullptr;
        case 'f': return literal("false", 5) ? _builder.boolean(false) : nullptr;
        default: {
            double d;
            if (!number(d)) return nullptr;
            return _builder.number(d);
        }
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // A number read as cJSON reads one: it starts with a minus or a digit; the characters
    // that may belong to a number (digits, signs, e, E and the point) go to strtod, which
    // takes the longest prefix it can. So "01" is 1, "1." is 1, and in "1e" the "e" is left
    // over (a fault inside an array, ignored after a whole document).
    bool number(double& out)
    {
        const char* start = _p;
        if (*start != '-' && !isDigit(*start)) return false;
        // The common case, a short integer: exact in a double, no rounding to do.
        const char* q = start + (*start == '-');
        const char* digits = q;
        uint64_t whole = 0;
        while (q < _end && q - digits < 16 && isDigit(*q)) whole = whole * 10 + static_cast<unsigned>(*q++ - '0');
        std::size_t count = static_cast<std::size_t>(q - digits);
        if (count >= 1 && count <= 15 && (q == _end || (!isDigit(*q) && *q != '.' && *q != 'e' && *q != 'E'))) {
            out = *start == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);
            _p = q;
            return true;
        }
        for (q = start; q < _end; ++q) {
            char c = *q;
            if (!isDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E' && c != '.') break;
        }
        // from_chars rounds exactly as strtod does and takes the same longest prefix of these
        // characters (a plus sign can only follow the e, where both accept it), without a copy
        // or the locale. What it will not give a value for (a result out of range, which
        // strtod gives as an infinity, a zero or a subnormal) goes to strtod.
        auto parsed = std::from_chars(start, q, out);
        if (parsed.ec == std::errc()) {
            _p = parsed.ptr;
            return true;
        }
        std::size_t length = static_cast<std::size_t>(q - start);
        char small[64];
        std::string large;
        char* buffer = small;
        if (length >= sizeof small) {
            large.assign(start, length);
            buffer = large.data();
        } else {
            std::memcpy(small, start, length);
            small[length] = '\0';
        }
        char* after = nullptr;
        out = vx_json_strtod(buffer, &after);
        if (after == buffer) return false;
        _p = start + (after - buffer);
        return true;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits. A text with anything else there is refused (cJSON would read a zero
    // character, which cuts the text short wherever it lands).
    bool hex4(const char* at, unsigned& out)
    {
        if (_end - at < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int d = hexDigit(at[i]);
            if (d < 0) return false;
            out = out * 16 + static_cast<unsigned>(d);
        }
        return true;
    }

    // The characters of a string at _p (on its opening quote): a pointer into the text when it
    // has no escapes, else into the reader's scratch buffer, valid until the next string.
    bool string(const char*& text, std::size_t& length)
    {
        const char* q = ++_p;
        while (q < _end && *q != '"' && *q != '\\') ++q;
        if (q >= _end) return false;
        if (*q == '"') {
            text = _p;
            length = static_cast<std::size_t>(q - _p);
            _p = q + 1;
            return true;
        }
        _scratch.assign(_p, q);
        while (q < _end && *q != '"') {
            if (*q != '\\') {
                _scratch += *q++;
                continue;
            }
            if (++q >= _end) return false;
            switch (*q) {
            case '"': case '\\': case '/': _scratch += *q; break;
            case 'b': _scratch += '\b'; break;
            case 'f': _scratch += '\f'; break;
            case 'n': _scratch += '\n'; break;
            case 'r': _scratch += '\r'; break;
            case 't': _scratch += '\t'; break;
            case 'u': {
                unsigned first;
                if (!hex4(q + 1, first)) return false;
                q += 4;
                unsigned codePoint = first;
                if (first >= 0xDC00 && first <= 0xDFFF) return false;
                if (first >= 0xD800 && first <= 0xDBFF) {
                    unsigned second;
                    if (_end - q < 3 || q[1] != '\\' || q[2] != 'u' || !hex4(q + 3, second)) return false;
                    if (second < 0xDC00 || second > 0xDFFF) return false;
                    q += 6;
                    codePoint = 0x10000 + (((first & 0x3FF) << 10) | (second & 0x3FF));
                }
                engine::utf8Append(_scratch, codePoint);
                break;
            }
            default: return false;
            }
            ++q;
        }
        if (q >= _end) return false;
        _p = q + 1;
        text = _scratch.data();
        length = _scratch.size();
        return true;
    }

    // The members of an array or object, from its opening bracket to the closing one, each
    // read by readMember onto _members (false on a fault). True when the container closed.
    template <typename ReadMember>
    bool members(char close, ReadMember readMember)
    {
        ++_p;
        skipSpace();
        if (_p < _end && *_p == close) {
            ++_p;
            return true;
        }
        while (true) {
            skipSpace();
            if (!readMember()) return false;
            skipSpace();
            if (_p >= _end) return false;
            if (*_p == ',') {
                ++_p;
                continue;
            }
            if (*_p == close) {
                ++_p;
                return true;
            }
            return false;
        }
    }

    // Gives back the members read from base on, after a fault.
    void dropMembers(std::size_t base)
    {
        for (std::size_t i = base; i < _members.size(); ++i) _builder.drop(_members[i].value);
        _members.resize(base);
    }

    Value array(int depth)
    {
        if (depth >= kNestingLimit) return nullptr;
        std::size_t base = _members.size();
        bool closed = members(']', [&] {
            Value child = value(depth + 1);
            if (!child) return false;
            _members.push_back(Member{child, 0, 0, true});
            return true;
        });
        if (!closed) {
            dropMembers(base);
            return nullptr;
        }
        // The members are all read by now: the array is made at its final size.
        Value out = _builder.array(_members.data() + base, _members.data() + _members.size());
        _members.resize(base);
        return out;
    }

    Value object(int depth)
    {
        if (depth >= kNestingLimit) return nullptr;
        std::size_t base = _members.size();
        std::size_t keyTextBase = _keyText.size(); // below: names of the objects around this one
        bool closed = members('}', [&] {
            const char* key;
            std::size_t keyLength;
            if (_p >= _end || *_p != '"' || !string(key, keyLength)) return false;
            // The name ends at a zero byte, as in cJSON, whose names are C strings: so
            // "\u0000a" and "" name the same member, on every road in and out.
            if (const void* zero = std::memchr(key, 0, keyLength)) keyLength = static_cast<std::size_t>(static_cast<const char*>(zero) - key);
            Member member{nullptr, 0, static_cast<uint32_t>(keyLength), key != _scratch.data()};
            if (member.keyInText) {
                member.keyOffset = static_cast<std::size_t>(key - _text);
            } else {
                // The scratch buffer serves the next string: the name moves to _keyText.
                member.keyOffset = _keyText.size();
                _keyText.append(key, keyLength);
            }
            skipSpace();
            if (_p >= _end || *_p != ':') return false;
            ++_p;
            skipSpace();
            member.value = value(depth + 1);
            if (!member.value) return false;
            _members.push_back(member);
            return true;
        });
        if (!closed) {
            dropMembers(base);
            _keyText.resize(keyTextBase);
            return nullptr;
        }
        Value out = _builder.object(_members.data() + base, _members.data() + _members.size(), _text, _keyText.data());
        _members.resize(base);
        _keyText.resize(keyTextBase);
        return out;
    }

    // Working buffers, one set per thread, kept between documents: growing them anew for
    // each answer of a megabyte would cost more than the reading.
    struct Buffers {
        std::string scratch;
        std::string keyText;
        std::vector<Member> members;
    };
    static Buffers& buffers()
    {
        thread_local Buffers kept;
        return kept;
    }
    static constexpr std::size_t kKeptMembers = 1 << 16;
    static constexpr std::size_t kKeptText = 1 << 16;

    Builder& _builder;
    const char* _text; // the whole text, which outlives the reader
    const char* _p;
    const char* _end;
    std::string& _scratch;
    std::string& _keyText;         // names that held escapes, of the objects still open
    std::vector<Member>& _members; // read members of the containers still open, innermost last
};
