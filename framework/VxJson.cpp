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
#include "Log.h"
#include "String.h"
#include "TextMetrics.h"
#include "VxFile.h"
#include "VxJsonReader.h"

// The reader (VxJsonReader) and the writer work straight between text and values, without a
// cJSON tree in between, and take the same decisions as cJSON's parser and formatted printer
// (the tests hold them to it byte for byte); numbers print as cJSON prints them.

namespace {

// Builds the value model's tree: each value one reference, handed to its container.
struct ValueBuilder {
    using Value = VxData*;
    using Member = VxJsonMember<Value>;

    VxData* string(const char* text, std::size_t length)
    {
        // Held as a C string, as cJSON holds it: a zero byte ends it.
        if (const void* zero = std::memchr(text, 0, length)) length = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
        VxData* out = new VxData();
        out->kind = VX_STRING;
        out->text = new char[length + 1];
        std::memcpy(out->text, text, length);
        out->text[length] = '\0';
        return out;
    }
    VxData* null() { return new VxNull(); }
    VxData* boolean(bool b) { return new VxData(b); }
    VxData* number(double d) { return new VxData(d); }
    void drop(VxData* value) { value->release(); }

    VxData* array(const Member* first, const Member* last)
    {
        VxArray* out = new VxArray();
        out->array->reserve(static_cast<std::size_t>(last - first));
        for (const Member* m = first; m != last; ++m) {
            out->array->addObject(m->value);
            m->value->release();
        }
        return out;
    }

    VxData* object(const Member* first, const Member* last, const char* text, const char* keyText)
    {
        VxDict* out = new VxDict();
        out->dictionary->reserve(static_cast<std::size_t>(last - first));
        for (const Member* m = first; m != last; ++m) {
            const char* key = (m->keyInText ? text : keyText) + m->keyOffset;
            out->dictionary->setObject(m->value, std::string_view(key, m->keyLength));
            m->value->release();
        }
        return out;
    }
};


// Writes a value's formatted text. With a limit it stops once the text has reached it: what
// follows stays unwritten, so a cut dump of a large tree costs no more than its beginning.
class Writer {
public:
    explicit Writer(std::string& out, std::size_t limit = std::string::npos) : _out(out), _limit(limit) {}

    bool full() const { return _out.size() >= _limit; }

    void value(const VxData* v, int depth)
    {
        if (full()) return;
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
                    if (full()) return;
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
                    if (full()) return;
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
    std::size_t _limit;
};

} // namespace

double vx_json_strtod(const char* text, char** after)
{
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, after, c);
}

const char* vx_json_dump(const VxData* value)
{
    std::string text;
    text.reserve(4096);
    Writer(text).value(value, 0);
    engine::String* out = new engine::String(std::move(text));
    out->autorelease();
    return out->getCString();
}

void vx_json_dump_append(std::string& out, const VxData* value, std::size_t limit)
{
    std::size_t start = out.size();
    std::size_t end = limit > std::string::npos - start ? std::string::npos : start + limit;
    Writer(out, end).value(value, 0);
    if (out.size() <= end) return;
    // Cut at the limit, stepping back over the continuation bytes of a character split there.
    while (end > start && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;
    out.resize(end);
}

void vx_json_log(const char* format, const VxData* value)
{
    if (engine::isLogMuted()) return;
    std::string text;
    vx_json_dump_append(text, value, VX_JSON_LOG_BYTES);
    engine::log(format, text.c_str());
}

VxData* vx_json_load(const char* text)
{
    if (!text) return nullptr;
    return vx_json_load(text, std::strlen(text));
}

VxData* vx_json_load(const char* text, std::size_t length)
{
    if (!text || length == 0) return nullptr;
    ValueBuilder builder;
    return VxJsonReader<ValueBuilder>(builder, text, text + length).document();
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
