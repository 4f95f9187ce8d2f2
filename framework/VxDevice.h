// Device information and device actions asked of the host application through the Java
// bridge: the device id, the version name, Wi-Fi use, the up-time clock, the pixel width of a
// text in a system font, a native message box, the clipboard and the system browser. Each is
// one synchronous bridge command on the main thread; none keeps state. An empty answer (no
// Java side) reads as the empty text, false or 0.
#pragma once

#include <cstddef>
#include <string>

// "android_" followed by the device id; a new text (array form of new) owned by the caller.
char* VxGetDeviceID();
char* VxGetDeviceIDLegally();
// The application's version name as a frame text.
const char* VxGetCurrentVersion();
// True when the answer is exactly "1".
bool VxGetIsUsingWifi();
// Whole seconds since the device started; keeps counting while the application sleeps.
unsigned int VxGetSystemUpTime();
// Pixel width of the first textLength bytes of the text in the font at the size.
float VxMeasureStringWidth(const char* text, std::size_t textLength, const char* font, int fontSize);
void VxMessageBox(const char* title, const char* message);
void VxCopyToClipboard(const char* text);
// Opens an http or https address in the system browser; any other address is refused and logged.
void VxOpenUrl(const char* url);
// Always false: clipping uses the factor 1.
bool VxGetIsRetina();

// The decimal number an answer holds (leading digits, optional sign), 0 when it holds none.
long long VxAnswerToNumber(const std::string& answer);
