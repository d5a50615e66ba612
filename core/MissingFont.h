#pragma once

namespace canvas {
class FontService;
} // namespace canvas

namespace core {

// Has `fonts` say once on standard error, in the language in use, that the
// picture has no texts because no usable font was found.
void ReportMissingFont(canvas::FontService& fonts);

} // namespace core
