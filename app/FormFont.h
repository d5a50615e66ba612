#pragma once

// The pixel size of the form's font at the design size: the strip's texts
// and the speed field's; the presentation and the zoom enlarge from it.
inline constexpr int kFormFontPixels = 12;
