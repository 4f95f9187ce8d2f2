#include "VxDevice.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Log.h"
#include "String.h"
#include "VxJavaBridge.h"
#include "VxText.h"

long long VxAnswerToNumber(const std::string& answer)
{
    return std::strtoll(answer.c_str(), nullptr, 10);
}

char* VxGetDeviceID()
{
    std::string id = "android_" + cpCallJavaSimple("GetSystemInfo", "device_id");
    char* out = new char[id.size() + 1];
    std::memcpy(out, id.c_str(), id.size() + 1);
    return out;
}

char* VxGetDeviceIDLegally() { return VxGetDeviceID(); }

const char* VxGetCurrentVersion()
{
    return engine::String::create(cpCallJavaSimple("GetSystemInfo", "version_name"))->getCString();
}

bool VxGetIsUsingWifi() { return cpCallJavaSimple("IsUsingWifi", "") == "1"; }

unsigned int VxGetSystemUpTime()
{
    long long seconds = VxAnswerToNumber(cpCallJavaSimple("GetSystemBootTime", ""));
    if (seconds < 0) return 0;
    return static_cast<unsigned int>(seconds);
}

float VxMeasureStringWidth(const char* text, std::size_t textLength, const char* font, int fontSize)
{
    std::string part;
    if (text) part.assign(text, strnlen(text, textLength));
    std::string answer =
        cpCallJavaSimple("MeasureStringWidth", VxJavaFields({part, font ? font : "", VxFormat("%d", fontSize)}));
    return static_cast<float>(VxAnswerToNumber(answer));
}

void VxMessageBox(const char* title, const char* message)
{
    cpCallJavaSimple("VxMessageBox", VxJavaFields({title ? title : "", message ? message : ""}));
}

void VxCopyToClipboard(const char* text) { cpCallJavaSimple("CopyToClipboard", text ? text : ""); }

void VxOpenUrl(const char* url)
{
    std::string address = url ? url : "";
    std::string scheme = cpGetLower(address.substr(0, address.find(':')));
    bool web = address.find("://") == scheme.size() && (scheme == "http" || scheme == "https") &&
               address.size() > scheme.size() + 3;
    if (!web) {
        engine::log("VxOpenUrl: refused an address that is not http or https");
        return;
    }
    cpCallJavaSimple("WebBrowser", address);
}

bool VxGetIsRetina() { return false; }
