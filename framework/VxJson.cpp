#include "VxJson.h"

#include <cjson/cJSON.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string_view>
#include <vector>

#include "FileUtils.h"
#include "String.h"
#include "TextMetrics.h"
#include "VxFile.h"

// The reader and the writer work straight between text and values, without a cJSON tree in
// between, and take the same decisions as cJSON's parser and formatted printer (the tests hold
// them to it byte for byte): whitespace is any byte up to 32, a UTF-8 byte-order mark at the
// start is skipped, nesting deeper than 1000 is refused, and numbers print as cJSON prints them.

namespace {

const int kNestingLimit = 1000;

locale_t cLocale()
{
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return c;
}

class Reader {
public:
    Reader(const char* begin, const char* end)
        : _text(begin), _p(begin), _end(end), _scratch(buffers().scratch), _keyText(buffers().keyText),
          _members(buffers().members)
    {
    }
    ~Reader()
    {
        // The buffers stay for the thread's next document, unless this one made them large.
        _scratch.clear();
        _keyText.clear();
        _members.clear();
        if (_members.capacity() > kKeptMembers) std::vector<Member>().swap(_members);
        if (_scratch.capacity() > kKeptText) std::string().swap(_scratch);
        if (_keyText.capacity() > kKeptText) std::string().swap(_keyText);
    }

    VxData* document()
    {
        if (_end - _p >= 3 && std::memcmp(_p, "\xEF\xBB\xBF", 3) == 0) _p += 3;
        skipSpace();
        return value(0);
    }

private:
    // A member read but not yet placed: its value, and for an object its key, either a run of
    // the text itself or (when the key held escapes) a run of _keyText.
    struct Member {
        VxData* value;
        std::size_t keyOffset;
        uint32_t keyLength;
        bool keyInText;
    };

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

    VxData* value(int depth)
    {
        if (_p >= _end) return nullptr;
        switch (*_p) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': {
            const char* text;
            std::size_t length;
            if (!string(text, length)) return nullptr;
            // Held as a C string, as cJSON holds it: a zero byte ends it.
            if (const void* zero = std::memchr(text, 0, length)) length = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
            VxData* out = new VxData();
            out->kind = VX_STRING;
            out->text = new char[length + 1];
            std::memcpy(out->text, text, length);
            out->text[length] = '\0';
            return out;
        }
        case 'n': return literal("null", 4) ? new VxNull() : nullptr;
        case 't': return literal("true", 4) ? new VxData(true) : nullptr;
        case 'f': return literal("false", 5) ? new VxData(false) : nullptr;
        default: {
            double d;
            if (!number(d)) return nullptr;
            return new VxData(d);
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
        out = strtod_l(buffer, &after, cLocale());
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
        for (std::size_t i = base; i < _members.size(); ++i) _members[i].value->release();
        _members.resize(base);
    }

    VxData* array(int depth)
    {
        if (depth >= kNestingLimit) return nullptr;
        std::size_t base = _members.size();
        bool closed = members(']', [&] {
            VxData* child = value(depth + 1);
            if (!child) return false;
            _members.push_back(Member{child, 0, 0, true});
            return true;
        });
        if (!closed) {
            dropMembers(base);
            return nullptr;
        }
        // The members are all read by now: the array is made at its final size.
        VxArray* out = new VxArray();
        out->array->reserve(_members.size() - base);
        for (std::size_t i = base; i < _members.size(); ++i) {
            out->array->addObject(_members[i].value);
            _members[i].value->release();
        }
        _members.resize(base);
        return out;
    }

    VxData* object(int depth)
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
        VxDict* out = new VxDict();
        out->dictionary->reserve(_members.size() - base);
        for (std::size_t i = base; i < _members.size(); ++i) {
            const Member& member = _members[i];
            const char* key = (member.keyInText ? _text : _keyText.data()) + member.keyOffset;
            out->dictionary->setObject(member.value, std::string_view(key, member.keyLength));
            member.value->release();
        }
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

    const char* _text; // the whole text, which outlives the reader
    const char* _p;
    const char* _end;
    std::string& _scratch;
    std::string& _keyText;          // names that held escapes, of the objects still open
    std::vector<Member>& _members; // read members of the containers still open, innermost last
};

class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    void value(const VxData* v, int depth)
    {
        if (!v) {
            _out += "null";
            return;
        }
        switch (v->kind) {
        case VX_BOOL: _out += v->integer ? "true" : "false"; break;
        case VX_NUMBER: number(v->number); break;
        case VX_STRING: string(v->text ? v->text : ""); break;
        case VX_ARRAY: {
            _out += '[';
            bool first = true;
            if (v->array) {
                for (engine::Object* item : *v->array) {
                    if (!first) _out += ", ";
                    first = false;
                    value(dynamic_cast<const VxData*>(item), depth + 1);
                }
            }
            _out += ']';
            break;
        }
        case VX_DICT: {
            _out += "{\n";
            if (v->dictionary) {
                std::size_t left = v->dictionary->count();
                for (const auto& entry : *v->dictionary) {
                    _out.append(depth + 1, '\t');
                    string(entry.first.c_str(), entry.first.size());
                    _out += ":\t";
                    value(dynamic_cast<const VxData*>(entry.second), depth + 1);
                    if (--left) _out += ',';
                    _out += '\n';
                }
            }
            _out.append(depth, '\t');
            _out += '}';
            break;
        }
        default: _out += "null"; break;
        }
    }

private:
    void string(const char* text) { string(text, std::strlen(text)); }

    void string(const char* text, std::size_t length)
    {
        // A key is written up to its first zero byte, as a C string would be.
        length = strnlen(text, length);
        _out += '"';
        const char* run = text;
        for (std::size_t i = 0; i < length; ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 32 && c != '"' && c != '\\') continue;
            _out.append(run, text + i);
            run = text + i + 1;
            switch (c) {
            case '"': _out += "\\\""; break;
            case '\\': _out += "\\\\"; break;
            case '\b': _out += "\\b"; break;
            case '\f': _out += "\\f"; break;
            case '\n': _out += "\\n"; break;
            case '\r': _out += "\\r"; break;
            case '\t': _out += "\\t"; break;
            default: {
                char escaped[7];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                _out += escaped;
            }
            }
        }
        _out.append(run, text + length);
        _out += '"';
    }

    // cJSON's rule: 15 significant digits ("%1.15g") when they read back as the same double,
    // else 17; no number for NaN and the infinities. Integral values in the int range take a
    // quicker road to the same digits. cJSON's own check lets 15 digits pass when they come
    // within a rounding step of the double (so 2^53 + 2 or the largest double would not read
    // back as written); here they must give the very same double.
    void number(double d)
    {
        if (std::isnan(d) || std::isinf(d)) {
            _out += "null";
            return;
        }
        int saturated = d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? (-2147483647 - 1) : static_cast<int>(d);
        char buffer[32];
        if (d == 0 && std::signbit(d)) {
            _out += "-0";
            return;
        }
        if (d == static_cast<double>(saturated)) {
            auto result = std::to_chars(buffer, buffer + sizeof buffer, saturated);
            _out.append(buffer, result.ptr);
            return;
        }
        int length = std::snprintf(buffer, sizeof buffer, "%1.15g", d);
        double test = 0;
        auto parsed = std::from_chars(buffer, buffer + length, test);
        if (parsed.ec != std::errc() || test != d) {
            length = std::snprintf(buffer, sizeof buffer, "%1.17g", d);
        }
        _out.append(buffer, static_cast<std::size_t>(length));
    }

    std::string& _out;
};

} // namespace

const char* vx_json_dump(const VxData* value)
{
    std::string text;
    text.reserve(4096);
    Writer(text).value(value, 0);
    engine::String* out = new engine::String(std::move(text));
    out->autorelease();
    return out->getCString();
}

VxData* vx_json_load(const char* text)
{
    if (!text) return nullptr;
    return vx_json_load(text, std::strlen(text));
}

VxData* vx_json_load(const char* text, std::size_t length)
{
    if (!text || length == 0) return nullptr;
    return Reader(text, text + length).document();
}

VxData* vx_json_load_from_file(const std::string& name)
{
    unsigned long length = 0;
    unsigned char* data = VxFileRead(engine::FileUtils::shared()->fullPathForFilename(name), length);
    if (!data || length == 0) {
        delete[] data;
        data = VxFileRead(name, length);
    }
    if (!data) return nullptr;
    VxData* value = vx_json_load(reinterpret_cast<const char*>(data), length);
    delete[] data;
    return value;
}
