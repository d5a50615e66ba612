#pragma once

#include "TEnvironment.h"
#include "TZoomControl.h"
#include "TZoomFit.h"
#include "WindowPlacement.h"
#include "ui_fmain.h"

#include "FontService.h"
#include "SceneModel.h"
#include "TClocks.h"
#include "TPictureDescription.h"

#include <QMargins>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

class QShortcut;
class QTimer;
class THelpWindow;

// The main window. Its controls come from resources/fmain.ui; the handlers
// hand the user's and the timer's events, and the system's paint requests,
// to the program's behaviour (TClocks) and show what it answers.
class Tfmain : public QWidget, private Ui::Tfmain {
    Q_OBJECT

    // First, so StartTick below can refer into it.
    TClocks clocks_;

public:
    static constexpr int ClientWidth = 1008;
    static constexpr int ClientHeight = 706;

    explicit Tfmain(TEnvironment environment = SystemEnvironment(), QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();
    void Rx1Change();
    void Timer6Timer();
    // The frame routine. Qt lets the paint box be drawn only inside its own
    // paint event. Called from anywhere else, it makes the frame and repaints
    // at once only the parts of the box the frame changed, which runs this
    // routine again from there to put those parts on the screen. A paint
    // request of the window system (an expose) makes a frame too and shows
    // the region asked for; what else the frame changed follows right after.
    void PB10Paint();

    // The tick count at which the scene time was last restarted; kept by
    // the clocks, which apply the restart rules.
    std::uint32_t& StartTick;

    // The scene as the last frame evaluated it. Kept for inspection only;
    // no frame reads it.
    const scene::SceneState& LastFrame() const { return clocks_.State(); }
    // How the last frame placed the scene in the picture.
    const scene::Placement& LastPlacement() const { return clocks_.LastPlacement(); }
    // The picture of the last frame, in device pixels.
    const canvas::Image& Picture() const { return clocks_.Picture(); }
    // The presentation zoom in per cent; 100 until the user zooms.
    int ZoomPercent() const { return zoom_->Zoom().Percent(); }
    // Layout pixels to logical ones in the picture: the zoom as far as the
    // window and the scene's layout allow it, or the presentation's.
    double PictureScale() const { return presenting_ ? presentScale_ : zoomView_.scale; }

    // F11 and "Präsentation": full screen, the picture enlarged by the
    // screen's height over the design picture's, the control strip with it.
    // F11 or Escape end it.
    void TogglePresentation();
    bool Presenting() const { return presenting_; }

    // F1: opens the help window, or raises it when it is open already.
    void ShowHelp();
    THelpWindow* HelpWindow() const { return help_; }
    // "Bild kopieren": the current picture onto the clipboard, at its
    // device resolution.
    void CopyPicture();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetUpWindow();
    void SetUpControls();
    // Help, keyboard use, screen readers and copying the picture.
    void SetUpClassroom();
    void PassSizeHints();
    // Opens the window where its controls can be reached; again once the
    // window manager's frame is known, if that changes the answer.
    void PlaceOnScreen();
    void WatchForFrame();
    void ApplyPlace(const TWindowPlace& place);
    void ZoomChanged();
    // What a zoom percent would show in this window as it is now.
    TZoomView PlanFor(int percent) const;
    bool AcceptZoom(const TZoom& next) const;
    // The control strip's widgets and texts at `factor` times their design size.
    void ScaleStrip(double factor);
    // The timer and the button's caption as the clocks' state says.
    void ShowTimerState();
    // Draws one frame and sets the time label under it.
    void MakeFrame();
    // What the next frame is drawn from: the field's speed, the box's
    // device size and the scale for its pixel ratio and the zoom.
    TView NextView();
    void Describe(const scene::SceneState& state);
    void PublishDescription();
    // Puts the given part of the finished picture on the paint box, without
    // copying it first.
    void ShowFrame(const canvas::Image& image, const QRegion& region);
    // Device pixels of the picture per logical pixel of the box.
    double DeviceRatio() const;
    // The box's area (logical pixels) that covers the last frame's damage.
    QRegion DamagedRegion() const;
    // Repaints `region` of the box from the finished picture, now.
    void HandOver(const QRegion& region);
    void SetLabel3(const QString& caption);

    QTimer* Timer6 = nullptr;
    TZoomControl* zoom_ = nullptr;
    // Polls for the window manager's frame for a short while after the
    // first show (Qt announces no change of the frame margins).
    QTimer* frameWatch_ = nullptr;
    int frameWatchLeft_ = 0;
    int stablePolls_ = 0;
    QMargins seenMargins_;
    QMargins placedMargins_;
    TEnvironment environment_;
    // Lives as long as the window: its glyph cache serves every frame.
    canvas::FontService fonts_;
    // Judges zoom steps: whether the scene keeps its own layout at a scale.
    mutable scene::BoxLayout fit_;
    TZoomView zoomView_;
    bool presenting_ = false;
    bool maximizedBeforePresenting_ = false;
    double presentScale_ = 1;
    QShortcut* leavePresentation_ = nullptr;
    // The control strip's widgets with their design geometry.
    std::vector<std::pair<QWidget*, QRect>> strip_;
    // Set while the box repaints what a frame just drew, so that paint shows
    // the picture instead of making another frame.
    bool handingOver_ = false;
    // Changed by a frame made during an expose but outside the region that
    // paint could reach; handed over once the event loop is back.
    QRegion pending_;
    bool placed_ = false;
    THelpWindow* help_ = nullptr;
    TPictureDescription description_;
    // Brings the picture's description up to date once its second is over.
    QTimer* describeTimer_ = nullptr;
};
