// The main window's zoom steps and its presentation: how large the window
// and the picture become, and the control strip with them.

#include "Tfmain.h"

#include "DevicePixels.h"
#include "QtText.h"
#include "SceneModel.h"
#include "Announce.h"
#include "Texts.h"
#include "WindowPlacer.h"

#include <QFontMetrics>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <cmath>

core::ZoomView Tfmain::PlanFor(const core::Zoom& zoom) const
{
    const QScreen* screen = this->screen();
    const bool resizable = !isMaximized() && !isFullScreen() && screen != nullptr;
    core::ZoomSize room{width(), height()};
    if (resizable) {
        const QMargins m = FrameMarginsOf(this);
        const QRect available = screen->availableGeometry();
        room = {available.width() - m.left() - m.right(), available.height() - m.top() - m.bottom()};
    }
    const double ratio = PB10->DeviceRatio();
    const auto fits = [this, ratio](core::ZoomSize box, double scale) {
        const double k = ratio * scale;
        return fit_.Fits(scene::LayoutSize(core::DevicePixels(box.width, ratio), k),
                         scene::LayoutSize(core::DevicePixels(box.height, ratio), k));
    };
    return core::PlanZoom(zoom.Factor(), {scene::kDesignWidth, scene::kDesignHeight}, kStripHeight, room, resizable, fits);
}

bool Tfmain::AcceptZoom(const core::Zoom& next) const
{
    if (presenting_)
        return false;
    // Smaller always goes; larger only where it shows more.
    return next.Percent() < ZoomPercent() || PlanFor(next) != zoomView_;
}

void Tfmain::ZoomChanged()
{
    zoomView_ = PlanFor(zoom_->Current());
    const bool resizable = !isMaximized() && !isFullScreen();
    // Back to a step it left, the window returns to that size and place.
    const std::optional<QRect> back = resizable ? placer_->ZoomStep(ZoomPercent()) : std::nullopt;
    if (back) {
        setMinimumSize(back->size().boundedTo(minimumSize()));
        setBaseSize(back->size());
        PassSizeHints(this);
        setGeometry(*back);
        setMinimumSize(back->size());
    } else if (resizable && zoomView_.client != core::ZoomSize{width(), height()}) {
        const QSize client(zoomView_.client.width, zoomView_.client.height);
        setMinimumSize(client.boundedTo(minimumSize()));
        setBaseSize(client);
        PassSizeHints(this);
        QRect geometry(pos(), client);
        // Grown, the window stays on the screen.
        if (const QScreen* screen = this->screen())
            geometry = ToQRect(core::KeepOnScreen(ScreenRect(geometry), ScreenRect(screen->availableGeometry()),
                                            ToFrameMargins(FrameMarginsOf(this))));
        setGeometry(geometry);
        setMinimumSize(client);
    }
    Apply(program_.Zoomed(ZoomPercent(), true));
}

void Tfmain::ZoomRefused()
{
    Apply(program_.Zoomed(ZoomPercent(), false));
}

void Tfmain::TogglePresentation()
{
    presenting_ = !presenting_;
    leavePresentation_->setEnabled(presenting_);
    if (presenting_) {
        maximizedBeforePresenting_ = isMaximized();
        const QScreen* screen = this->screen();
        const int screenHeight = screen != nullptr ? screen->geometry().height() : ClientHeight;
        const int screenWidth = screen != nullptr ? screen->geometry().width() : ClientWidth;
        // The enlarged strip takes its share from the picture's box, whose
        // layout keeps the design width's composition; on a screen narrower
        // than the design's shape (4:3, 16:10) it grows only as far as the
        // whole strip still fits the width.
        const double most = std::min(core::PresentationScale(screenHeight),
                                     std::max(1.0, static_cast<double>(screenWidth) / StripWidth()));
        // Enlarged no further than keeps the clocks beside the dials: on a
        // 4:3 screen the full enlargement would stack them, far smaller.
        const double ratio = PB10->DeviceRatio();
        const auto beside = [this, ratio](core::ZoomSize box, double scale) {
            const scene::Placement p =
                fit_.Place(core::DevicePixels(box.width, ratio), core::DevicePixels(box.height, ratio), ratio * scale);
            return p.rule != scene::BoxRule::Shrunk && !scene::EvaluateScene(0, 0, 0, p.width, p.height).Stacked;
        };
        const double fit = core::PresentationFit(most, {screenWidth, screenHeight}, kStripHeight, beside);
        // And no further than keeps the clocks as tall as the window drew
        // them: from a maximized window the strip and the texts would take
        // more height than the window's frame and the panels gave.
        const auto box = [&](double scale) {
            const int pictureHeight = screenHeight - static_cast<int>(std::lround(kStripHeight * scale));
            return core::ZoomSize{core::DevicePixels(screenWidth, ratio), core::DevicePixels(pictureHeight, ratio)};
        };
        presentScale_ = program_.PresentationKeepingClocks(fit, box, ratio);
        ScaleStrip(presentScale_);
        showFullScreen();
    } else {
        ScaleStrip(1.0);
        if (maximizedBeforePresenting_)
            showMaximized();
        else
            showNormal();
    }
    Apply(program_.Presented(presenting_));
}

void Tfmain::ScaleStrip(double factor)
{
    const auto scaled = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
    QFont font = Panel2->font();
    font.setPixelSize(scaled(kStripFontPixels));
    Panel2->setFont(font);
    Panel2->setFixedHeight(scaled(kStripHeight));
    for (const auto& [widget, design] : strip_)
        widget->setGeometry(scaled(design.x()), scaled(design.y()), scaled(design.width()), scaled(design.height()));
    // The labels take their text's width in the new font, which grows a
    // little faster than the factor (whole pixels, hinting).
    for (QLabel* label : {Label1, Label2, Label3})
        label->adjustSize();
    FlowStrip(factor);
}

void Tfmain::FlowStrip(double factor)
{
    const auto scaled = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
    // The least gap between two controls of the row in the design.
    const int gap = scaled(8);
    const QFontMetrics metrics(Button1->font());
    const int captionRoom = Button1->sizeHint().width() - metrics.horizontalAdvance(Button1->text());
    const int button = captionRoom + std::max(metrics.horizontalAdvance(Q(core::text::Tr(core::text::kStart))),
                                              metrics.horizontalAdvance(Q(core::text::Tr(core::text::kStop))));
    int end = 0; // of the row so far
    for (const auto& [widget, design] : strip_) {
        if (widget == Label2)
            continue;
        QRect box = widget->geometry();
        if (widget == Button1)
            box.setWidth(std::max(box.width(), button));
        box.moveLeft(std::max(box.left(), end == 0 ? box.left() : end + gap));
        widget->setGeometry(box);
        end = box.right() + 1;
    }
    // The explanation keeps its margin on the right too.
    const int room = scaled(scene::kDesignWidth) - 2 * Label2->x();
    const bool wrap = Label2->fontMetrics().horizontalAdvance(Label2->text()) > room;
    if (wrap != Label2->wordWrap()) {
        Label2->setWordWrap(wrap);
        Label2->adjustSize();
    }
    if (wrap)
        Label2->setGeometry(Label2->x(), Label2->y(), room, Label2->heightForWidth(room));
}

// The strip's controls' extent at the form's size, with its left margin on
// the right too.
int Tfmain::StripWidth() const
{
    int left = ClientWidth;
    int right = 0;
    for (const auto& [widget, design] : strip_) {
        left = std::min(left, design.left());
        // Where a longer text moved a control on, as far as it reaches now;
        // a wrapped explanation no longer reaches as far as its one line.
        const bool wrapped = widget == Label2 && Label2->wordWrap();
        right = std::max({right, wrapped ? 0 : design.right() + 1, widget->geometry().right() + 1});
    }
    // The explanation's text at the largest font grows past its design box
    // by about a character.
    return right + left + 12;
}
