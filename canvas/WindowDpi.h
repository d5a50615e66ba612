#pragma once

namespace canvas {

// The screen's logical dots per inch at 100 %: the picture's 14 pt text is
// 19 px high at it. The window uses its screen's own; files and the web
// page's picture are drawn at this, so morvalis-export and the page give the
// same bytes.
inline constexpr int kWindowDpi = 96;

} // namespace canvas
