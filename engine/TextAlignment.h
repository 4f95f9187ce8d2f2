// How labels place their lines: horizontally within the label's width, vertically within the
// height of a system-font label's box.
#pragma once

namespace engine {

enum class TextAlignment { LEFT, CENTER, RIGHT };
enum class VerticalTextAlignment { TOP, CENTER, BOTTOM };

} // namespace engine
