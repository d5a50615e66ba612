#include "FrameHome.h"

#include "Frame.h"
#include "FrameDamage.h"
#include "FrameOps.h"
#include "FrameOpsCanvas.h"
#include "LightPulse.h"
#include "MatchInOrder.h"
#include "RasterCanvas.h"
#include "Utf8.h"

#include <cmath>
#include <algorithm>
#include <utility>

namespace scene {

namespace {

// Two damage rectangles are drawn as one while that costs at most this many
// more pixels: a few more pixels cost less than another pass over the
// operations.
constexpr long long kDamageSlack = 8192;
// Beyond this many pieces of damage, the whole picture is cheaper.
constexpr std::size_t kMostDamagePieces = 1024;

SceneState Evaluate(const FrameRequest& request, const Placement& placement)
{
    return EvaluateScene(request.startTick, request.tick, request.speed, placement.width, placement.height,
                         request.movingFrame);
}

} // namespace

void FrameRequest::SetSeparator(char32_t codePoint)
{
    separator = canvas::EncodeCodePoint(codePoint);
}

FrameHome::FrameHome(canvas::FontService* fonts, int dpi)
    : fonts_(fonts), dpi_(dpi), layout_(fonts, dpi), ops_(std::make_unique<FrameOps>()), next_(std::make_unique<FrameOps>())
{
}

FrameHome::~FrameHome() = default;
FrameHome::FrameHome(FrameHome&&) noexcept = default;
FrameHome& FrameHome::operator=(FrameHome&&) noexcept = default;

const SceneState& FrameHome::Render(const FrameRequest& request)
{
    layout_.SetCaptions(request.captions);
    const Placement placement = layout_.Place(request.deviceWidth, request.deviceHeight, request.scale);
    const bool replaced = placement != placement_;
    placement_ = placement;
    state_ = Evaluate(request, placement_);
    Redraw(request, replaced);
    return state_;
}

canvas::Rect FrameHome::Drawn() const
{
    canvas::Image probe;
    const canvas::RasterCanvas mapping(probe, nullptr, dpi_, placement_.scale);
    // At least a pixel of a picture that has any, so a file can hold it.
    const auto side = [](std::int64_t drawn, int whole) {
        return std::clamp<std::int64_t>(drawn, std::min(whole, 1), whole);
    };
    return {0, 0, side(mapping.ToDevice(placement_.width), picture_.Width()),
            side(mapping.ToDevice(placement_.height), picture_.Height())};
}

void FrameHome::Redraw(const FrameRequest& request, bool replaced)
{
    const int w = std::max(request.deviceWidth, 0);
    const int h = std::max(request.deviceHeight, 0);
    const bool resized = picture_.Width() != w || picture_.Height() != h;
    if (resized)
        picture_ = canvas::Image(w, h); // white already
    bool whole = resized || !valid_ || replaced || request.separator != separator_
                 || request.captions != captions_;

    canvas::RasterCanvas canvas(picture_, fonts_, dpi_, placement_.scale);
    next_->Clear();
    FrameOpsCanvas recorder(*next_, canvas, fonts_);
    ComposeFrame(recorder, state_, LightPulse(), request.captions, request.separator, placement_.sizes,
                 request.triangle);

    if (!whole && !FindDamage(canvas))
        whole = true;
    if (whole) {
        if (!resized)
            picture_.Fill(canvas::clWhite);
        DrawWhole(canvas);
    } else {
        DrawDamage(canvas);
    }
    std::swap(ops_, next_);
    separator_ = request.separator;
    captions_ = request.captions;
    valid_ = true;
}

void FrameHome::DrawWhole(canvas::PixelCanvas& canvas)
{
    damage_.clear();
    if (!picture_.IsEmpty())
        damage_.push_back(picture_.Bounds());
    for (std::size_t i = 0; i < next_->Size(); ++i)
        next_->Replay(i, canvas);
}

void FrameHome::DrawDamage(canvas::PixelCanvas& canvas)
{
    const std::uint32_t white = canvas::Image::Opaque(canvas::clWhite);
    for (const canvas::Rect& r : damage_) {
        // Damage lies within the picture, so its sides fit an int.
        for (auto y = static_cast<int>(r.top); y < r.bottom; ++y)
            std::fill(picture_.Row(y) + r.left, picture_.Row(y) + r.right, white);
        canvas.SetClip(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                       static_cast<int>(r.bottom));
        for (std::size_t i = 0; i < next_->Size(); ++i)
            if (!r.Intersected((*next_)[i].box).IsEmpty())
                next_->Replay(i, canvas);
    }
}

bool FrameHome::FindDamage(canvas::PixelCanvas& canvas)
{
    const FrameOps& before = *ops_;
    const FrameOps& now = *next_;
    MatchInOrder(
        before.Size(), now.Size(), [&](std::size_t i, std::size_t j) { return before.Same(i, now, j); }, keptOld_,
        keptNew_, match_);
    // The old frame's boxes are on the same picture at the same scale.
    boxes_.clear();
    for (std::size_t i = 0; i < before.Size(); ++i)
        if (!keptOld_[i])
            AppendDamage(before[i], canvas, boxes_);
    for (std::size_t j = 0; j < now.Size(); ++j)
        if (!keptNew_[j])
            AppendDamage(now[j], canvas, boxes_);
    const std::int64_t picture = picture_.Bounds().Area();
    std::int64_t area = 0;
    for (const canvas::Rect& r : boxes_)
        area += r.Area();
    // Beyond half the picture, clearing it all and drawing every operation
    // once is cheaper than a pass per rectangle.
    if (boxes_.size() > kMostDamagePieces || area > picture / 2)
        return false;
    // The last frame's damage becomes the next frame's scratch: both keep
    // their room.
    std::swap(boxes_, damage_);
    damage_ = MergeDamage(std::move(damage_), kDamageSlack);
    return true;
}

SceneState RenderFrame(canvas::Image& image, canvas::FontService* fonts, int dpi, const FrameRequest& request)
{
    // Composed straight onto a fresh picture, without the frame home's
    // bookkeeping: this is what every incremental frame must equal.
    BoxLayout layout(fonts, dpi);
    layout.SetCaptions(request.captions);
    const Placement placement = layout.Place(request.deviceWidth, request.deviceHeight, request.scale);
    const SceneState state = Evaluate(request, placement);
    image = canvas::Image(std::max(request.deviceWidth, 0), std::max(request.deviceHeight, 0));
    canvas::RasterCanvas canvas(image, fonts, dpi, placement.scale);
    ComposeFrame(canvas, state, LightPulse(), request.captions, request.separator, placement.sizes,
                 request.triangle);
    return state;
}

} // namespace scene
