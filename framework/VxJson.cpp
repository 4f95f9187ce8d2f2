#include "VxJson.h"

#include <cjson/cJSON.h>

#include <cstdio>

#include "FileUtils.h"
#include "String.h"

const char* vx_json_dump(const VxData* value)
{
    cJSON* item = value ? value->toJSON() : cJSON_CreateNull();
    char* printed = cJSON_Print(item);
    cJSON_Delete(item);
    engine::String* out = engine::String::create(printed ? printed : "");
    if (printed) cJSON_free(printed);
    return out->getCString();
}

VxData* vx_json_load(const char* text)
{
    if (!text) return nullptr;
    cJSON* item = cJSON_ParseWithOpts(text, nullptr, 0);
    if (!item) return nullptr;
    VxData* value = VxData::fromJSON(item);
    cJSON_Delete(item);
    return value;
}

VxData* vx_json_load(const char* text, std::size_t length)
{
    if (!text || length == 0) return nullptr;
    cJSON* item = cJSON_ParseWithLengthOpts(text, length, nullptr, 0);
    if (!item) return nullptr;
    VxData* value = VxData::fromJSON(item);
    cJSON_Delete(item);
    return value;
}

namespace {

bool readWholeFile(const std::string& path, std::string& data)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    data.clear();
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

} // namespace

VxData* vx_json_load_from_file(const std::string& name)
{
    std::string data;
    engine::FileUtils* files = engine::FileUtils::shared();
    if (!readWholeFile(files->fullPathForFilename(name), data) || data.empty()) {
        if (!readWholeFile(name, data)) return nullptr;
    }
    return vx_json_load(data.data(), data.size());
}
