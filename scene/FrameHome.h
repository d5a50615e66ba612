#pragma once

#include "BoxLayout.h"
#include "Captions.h"
#include "Image.h"
#include "MatchInOrder.h"
#include "Rect.h"
#include "SceneModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace canvas {
class FontService;
class PixelCanvas;
} // namespace canvas

namespace scene {

class FrameOps;

// What one frame is drawn from. A front end fills in what it shows the
// picture with; the time base stamps the scene times.
struct FrameRequest {
    std::uint32_t startTick = 0; // the tick count at which the scene time restarted
    std::uint32_t tick = 0;      // the tick count this frame shows (tick - startTick is its scene time)
    double speed = 0;            // as read from the speed field, in units of c
    int deviceWidth = 0;         // the picture's size in device pixels
    int deviceHeight = 0;
    double scale = 1;            // device pixels per layout pixel (pixel ratio × zoom)
    std::string separator = ","; // the time difference's decimal separator (the locale's), as UTF-8
    Captions captions;           // the picture's words, in the front end's language
    bool movingFrame = false;    // seen from the moving clock: the upper clock rests, the lower moves left
    bool nameClocks = false;     // the clocks carry their letters (the core's words, once the frame was switched)
    bool triangle = false;       // the light-clock triangle on the moving pulse's leg, with its derivation

    // The separator as the speed field and the locale know it.
    void SetSeparator(char32_t codePoint);
};

// The one place a frame is made. Owns the picture the frames are drawn into,
// which lives from frame to frame and is reallocated only when its size
// changes. The scene times come with each request; the restart rules live
// with the time base in the core.
//
// Frames are drawn incrementally: each frame's operations are written down
// and matched, in order, against the previous frame's; only the device
// pixels of the operations that differ (in either frame) are cleared and
// drawn again, by every operation of the new frame that touches them. After
// any sequence of frames the picture equals a freshly composed one (see
// RenderFrame) pixel for pixel.
//
// Every front end, tool, benchmark and fuzzer draws through this class (or
// RenderFrame below, the one-shot frame it must equal) and none repeats the
// steps.
class FrameHome {
public:
    // `fonts` may be null (frames then have no text); `dpi` sizes the scene's
    // 14 pt text at scale 1. Neither is owned.
    explicit FrameHome(canvas::FontService* fonts, int dpi = canvas::kWindowDpi);
    ~FrameHome();
    FrameHome(FrameHome&&) noexcept;
    FrameHome& operator=(FrameHome&&) noexcept;

    // Evaluates the scene for the request's times and draws it into
    // Picture(). Returns the scene this frame shows; its RestartNeeded says
    // whether the clock has left the picture, for the time base to restart.
    const SceneState& Render(const FrameRequest& request);

    // The last frame's picture, request.deviceWidth × request.deviceHeight.
    const canvas::Image& Picture() const { return picture_; }
    // The parts of Picture() the last Render changed, as rectangles within
    // it (they may overlap); the whole picture after a full redraw, nothing
    // when the frame looked like the one before.
    const std::vector<canvas::Rect>& Damage() const { return damage_; }
    // The scene the last Render showed.
    const SceneState& State() const { return state_; }
    // How the last Render placed the scene in the picture.
    const Placement& LastPlacement() const { return placement_; }
    // How a frame of this box and scale would place the scene, with the
    // last frame's words.
    Placement PlaceLikeNext(int deviceWidth, int deviceHeight, double scale)
    {
        return layout_.Place(deviceWidth, deviceHeight, scale);
    }
    // The part of Picture() the last Render drew the scene in, from its top
    // left corner: the whole picture, unless the scene was laid out smaller
    // than the box (a phone's), which leaves the box white below or beside
    // it. Saved files hold this part only.
    canvas::Rect Drawn() const;
    // The decimal separator the last Render drew with (UTF-8); empty before
    // the first.
    const std::string& Separator() const { return separator_; }
    // The next Render redraws the whole picture.
    void Invalidate() { valid_ = false; }

private:
    // `replaced`: the scene is placed otherwise than in the last frame.
    void Redraw(const FrameRequest& request, bool replaced);
    // Draws the frame recorded in next_ on the whole white picture.
    void DrawWhole(canvas::PixelCanvas& canvas);
    // Clears each damage rectangle and draws there every recorded operation
    // that touches it, clipped to it.
    void DrawDamage(canvas::PixelCanvas& canvas);
    // Fills damage_ from the operations that changed; false when a full
    // redraw is cheaper.
    bool FindDamage(canvas::PixelCanvas& canvas);

    canvas::FontService* fonts_;
    int dpi_;
    BoxLayout layout_;
    Placement placement_;
    canvas::Image picture_;
    std::vector<canvas::Rect> damage_;
    SceneState state_;
    bool valid_ = false;
    // The separator and words the picture was last drawn with; a change
    // redraws it whole, as a change of placement does.
    std::string separator_;
    Captions captions_;
    // The operations of the frame in the picture, and of the one being made.
    std::unique_ptr<FrameOps> ops_;
    std::unique_ptr<FrameOps> next_;
    // Scratch kept from frame to frame, so a frame allocates nothing once
    // the sizes have settled.
    std::vector<char> keptOld_;
    std::vector<char> keptNew_;
    MatchScratch match_;
    std::vector<canvas::Rect> boxes_;
};

// One whole frame into `image` (made afresh at the device size): for tools
// and tests that want a single picture. Returns the scene it shows; its
// RestartNeeded says whether a running program would restart the scene time
// after it.
SceneState RenderFrame(canvas::Image& image, canvas::FontService* fonts, int dpi, const FrameRequest& request);

} // namespace scene
