// The one place that reports assets the game asked for but the package lacks: an unknown
// sprite frame, sheet, image, font or particle file is logged once per name, as
// "missing <kind>: <name>", and the caller goes on with an empty stand-in of size zero.
// resetAssetState also empties the drawables' caches, so tests start from a clean slate.
#pragma once

#include <string>

namespace engine {

// Logs "missing <kind>: <name>" the first time the pair is reported; returns whether it logged.
bool logMissingAsset(const char* kind, const std::string& name);
// Logs any other asset fault once per text (a malformed sheet, a glyph a font lacks).
bool logAssetOnce(const std::string& line);

// Forgets what was logged and empties the texture, sprite-frame, animation and font caches,
// the clipping state and the audio engine's record.
void resetAssetState();

} // namespace engine
