#pragma once

#include "RecordingCanvas.h"
#include "Rounding.h"
#include "SceneModel.h"

#include <utility>
#include <vector>

namespace testsupport {

using Segment = std::pair<canvas::Point, canvas::Point>;

// The blue lines a recorded frame drew, in order, found by replaying the
// pen's positions.
inline std::vector<Segment> DrawnPath(const canvas::RecordingCanvas& rec)
{
    using Kind = canvas::RecordingCanvas::Kind;
    std::vector<Segment> out;
    canvas::Point pos;
    for (const auto& op : rec.Ops()) {
        if (op.kind != Kind::MoveTo && op.kind != Kind::LineTo)
            continue;
        const canvas::Point to{op.args[0], op.args[1]};
        if (op.kind == Kind::LineTo && op.pen == canvas::clBlue)
            out.emplace_back(pos, to);
        pos = to;
    }
    return out;
}

// Every leg of the moving pulse's zigzag, one by one straight from the
// path's definition, and the last leg to the pulse. It starts on the clock's
// centre line: 90 for a clock 80 wide.
inline std::vector<Segment> EveryLeg(const scene::SceneState& st)
{
    std::vector<Segment> out;
    const int bottom = st.ClockHeight + 30;
    const int start = 50 + st.ClockWidth / 2;
    canvas::Point pos{start, bottom};
    for (int h = 1; h <= st.MovingCrossings; ++h) {
        const canvas::Point next{scene::Round(st.Speed * st.LightSpan / st.TimeFactor * h + start),
                                 h % 2 != 0 ? 70 : bottom};
        out.emplace_back(pos, next);
        pos = next;
    }
    const double travel = (st.ClockHeight - 55) * st.MovingFraction;
    const double yEnd = st.MovingCrossings % 2 != 0 ? travel + 70 : st.ClockHeight + 15 - travel;
    out.emplace_back(pos, canvas::Point{scene::Round(st.Drift + start), scene::Round(yEnd + 8)});
    return out;
}

} // namespace testsupport
