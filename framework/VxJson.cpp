#include "VxJson.h"

#include <cjson/cJSON.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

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

class Reader {
public:
    Reader(const char* begin, const char* end) : _p(begin), _end(end) {}

    VxData* document()
    {
        if (_end - _p >= 3 && std::memcmp(_p, "\xEF\xBB\xBF", 3) == 0) _p += 3;
        skipSpace();
        return value(0);
    }

private:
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

    // A JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number(double& out)
    {
        const char* start = _p;
        const char* q = _p;
        bool negative = q < _end && *q == '-';
        if (negative) ++q;
        if (q >= _end || *q < '0' || *q > '9') return false;
        uint64_t whole = 0;
        int digits = 0;
        if (*q == '0') {
            ++q;
            digits = 1;
        } else {
            while (q < _end && *q >= '0' && *q <= '9') {
                whole = whole * 10 + static_cast<unsigned>(*q - '0');
                ++digits;
                ++q;
            }
        }
        bool simple = true;
        if (q < _end && *q == '.') {
            ++q;
            if (q >= _end || *q < '0' || *q > '9') return false;
            while (q < _end && *q >= '0' && *q <= '9') ++q;
            simple = false;
        }
        if (q < _end && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q < _end && (*q == '+' || *q == '-')) ++q;
            if (q >= _end || *q < '0' || *q > '9') return false;
            while (q < _end && *q >= '0' && *q <= '9') ++q;
            simple = false;
        }
        _p = q;
        if (simple && digits <= 15) {
            // Exact in a double: no rounding to do.
            out = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
            return true;
        }
        auto result = std::from_chars(start, q, out);
        if (result.ec == std::errc::result_out_of_range) {
            // Beyond the double range: what strtod gives (an infinity, or zero on underflow).
            std::string copy(start, q);
            static locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
            out = strtod_l(copy.c_str(), nullptr, c);
            return true;
        }
        return result.ec == std::errc() && result.ptr == q;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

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
    // has no escapes, else into the reader's scratch buffer.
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

    // The members of an array or object, from its opening bracket to the closing one; each
    // member is read by readMember (false on a fault). On a fault the container is released.
    template <typename ReadMember>
    VxData* members(VxData* out, char close, ReadMember readMember)
    {
        ++_p;
        skipSpace();
        if (_p < _end && *_p == close) {
            ++_p;
            return out;
        }
        while (true) {
            skipSpace();
            if (!readMember()) break;
            skipSpace();
            if (_p >= _end) break;
            if (*_p == ',') {
                ++_p;
                continue;
            }
            if (*_p == close) {
                ++_p;
                return out;
            }
            break;
        }
        out->release();
        return nullptr;
    }

    VxData* array(int depth)
    {
        if (depth >= kNestingLimit) return nullptr;
        VxArray* out = new VxArray();
        return members(out, ']', [&] {
            VxData* child = value(depth + 1);
            if (!child) return false;
            out->array->addObject(child);
            child->release();
            return true;
        });
    }

    VxData* object(int depth)
    {
        if (depth >= kNestingLimit) return nullptr;
        VxDict* out = new VxDict();
        return members(out, '}', [&] {
            const char* key;
            std::size_t keyLength;
            if (_p >= _end || *_p != '"' || !string(key, keyLength)) return false;
            // Its own copy: the child's members reuse the reader's buffers.
            std::string name(key, keyLength);
            skipSpace();
            if (_p >= _end || *_p != ':') return false;
            ++_p;
            skipSpace();
            VxData* child = value(depth + 1);
            if (!child) return false;
            out->dictionary->setObject(child, name);
            child->release();
            return true;
        });
    }

    const char* _p;
    const char* _end;
    std::string _scratch;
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
