// JSON text to and from the framework's value model. The dump writes formatted text (each
// object member on a line of its own, indented with tabs; arrays on one line; dictionary keys
// in their insertion order; integral numbers without a fraction). The loaders read one JSON
// value and ignore any text after it.
#pragma once

#include <cstddef>
#include <string>

#include "VxData.h"

// The value as formatted JSON text. The characters belong to an autoreleased engine string:
// they stay valid until the autorelease pool drains at the end of the frame. A null value
// pointer gives "null".
const char* vx_json_dump(const VxData* value);

// Appends the value's formatted text to `out`, cut after `limit` bytes (stepping back to the
// start of a character split there). The writer stops at the limit, so the cut text of a large
// value costs no more than its beginning.
void vx_json_dump_append(std::string& out, const VxData* value, std::size_t limit);

// The bytes of JSON text a log line keeps: a whole player state runs to a megabyte.
constexpr std::size_t VX_JSON_LOG_BYTES = 8192;

// Logs `format`, whose one conversion is a "%s", with the value's text cut to VX_JSON_LOG_BYTES.
// A muted log writes nothing and builds no text.
void vx_json_log(const char* format, const VxData* value);

// A new value (one reference, owned by the caller) parsed from the text, or null when the text
// is null, empty or not JSON. Text after the first complete value is ignored.
VxData* vx_json_load(const char* text);
// The same for text of a known length (the text need not end with a zero byte).
VxData* vx_json_load(const char* text, std::size_t length);

// Reads the whole file found through the engine's file utility (falling back to the name
// itself) and parses it; null when the file is missing or not JSON.
VxData* vx_json_load_from_file(const std::string& name);
