#pragma once

namespace engine {

// Where lines sit across the label's width.
enum class TextHAlignment_e { LEFT, CENTER, RIGHT };
// Where the block of lines sits in the label's height.
enum class TextVAlignment_e { TOP, CENTER, BOTTOM };

} // namespace engine
