#pragma once

#include "Environment.h"
#include "FormFont.h"
#include "FrameTrace.h"
#include "ZoomControl.h"
#include "ZoomFit.h"
#include "ui_fmain.h"

#include "BoxLayout.h"
#include "FontService.h"
#include "SceneModel.h"
#include "Program.h"

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QShortcut;
class QTimer;
class FrameShow;
class PictureSpeech;
class ClickPlayer;
class HelpWindow;
class WindowPlacer;

// The main window. Its controls come from resources/fmain.ui; the handlers
// hand the user's and the timer's events, and the system's paint requests,
// to the program's behaviour (core::Program), one call each, and Apply
// shows what it answers.
//
//   TfmainSetUp.cpp      the window and its controls from the form file
//   TfmainClassroom.cpp  help, keyboard use, screen readers, copying
//   Tfmain.cpp           the handlers and the frame routine
//   TfmainZoom.cpp       the zoom steps and the presentation
//   TfmainSlowMotion.cpp slow motion, going on from a held moment and the steps
// The frames reach the picture through FrameShow; WindowPlacer opens the
// window where its controls can be reached.
class Tfmain : public QWidget, private Ui::Tfmain {
    Q_OBJECT

    // The control strip under the picture, at its design size, and its
    // text's pixel size there.
    static constexpr int kStripHeight = 91;
    static constexpr int kStripFontPixels = kFormFontPixels;

public:
    // The design picture above the control strip.
    static constexpr int ClientWidth = scene::kDesignWidth;
    static constexpr int ClientHeight = scene::kDesignHeight + kStripHeight;

    explicit Tfmain(Environment environment = SystemEnvironment(), QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();
    void Rx1Change();
    void Timer6Timer();
    // The frame routine: makes a frame and puts it on the paint box. Run by
    // a paint request of the window system (an expose), it shows the region
    // asked for; run by another handler, the parts of the box the frame
    // changed (see FrameShow).
    void PB10Paint();

    // How the last frame placed the scene in the picture.
    const scene::Placement& LastPlacement() const { return program_.Scene().LastPlacement(); }
    // The picture of the last frame, in device pixels.
    const canvas::Image& Picture() const { return program_.Scene().Picture(); }
    // The presentation zoom in per cent; 100 until the user zooms.
    int ZoomPercent() const { return zoom_->Current().Percent(); }
    // Layout pixels to logical ones in the picture: the zoom as far as the
    // window and the scene's layout allow it, or the presentation's.
    double PictureScale() const { return presenting_ ? presentScale_ : zoomView_.scale; }

    // F11 and the menu's presentation (kPresentation): full screen, the
    // picture enlarged by the screen's height over the design picture's, the
    // control strip with it.
    // F11 or Escape end it.
    void TogglePresentation();

    // F1: opens the help window, or raises it when it is open already.
    void ShowHelp();
    HelpWindow* Help() const { return help_; }
    // Alt+T and the sound button (kSound): the clocks' clicks on or off (off
    // at the start).
    void ToggleSound();
    bool SoundOn() const { return program_.SoundOn(); }
    // Alt+W and its menu entry (kSeenFromMovingClock): the picture seen from the moving
    // clock or from the resting one (off at the start).
    void ToggleMovingFrame();
    // The light-clock triangle on the picture (its menu entry, kTriangle, and Alt+D).
    void SetTriangle(bool on);
    // "Bild kopieren": the current picture onto the clipboard, at its
    // device resolution.
    void CopyPicture();
    // The picture's context menu, opened from the keyboard.
    void ShowPictureMenu();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetUpWindow();
    void SetUpControls();
    // Help, keyboard use, screen readers and copying the picture.
    void SetUpClassroom();
    // Slow motion, going on from a held moment and the steps (TfmainSlowMotion.cpp).
    void SetUpSlowMotion();
    // The rate's entry in the slow-motion submenu checked.
    void ShowRate(int rate);
    void ZoomChanged();
    // A zoom key that changed nothing: said to a screen reader.
    void ZoomRefused();
    // What a zoom percent would show in this window as it is now.
    core::ZoomView PlanFor(const core::Zoom& zoom) const;
    bool AcceptZoom(const core::Zoom& next) const;
    // The control strip's widgets and texts at `factor` times their design size.
    void ScaleStrip(double factor);
    // Texts longer than their design boxes (in another language) get room:
    // a control pushed by a wider one before it in the row moves right, the
    // button takes the width of its wider caption, and the explanation wraps
    // onto a second line where it is wider than the design strip.
    void FlowStrip(double factor);
    int StripWidth() const;
    // Shows what the program answered to an action: every field it set,
    // in the order core::Result lists them.
    void Apply(const core::Result& result);
    // Draws one frame and shows what comes with it.
    void MakeFrame();
    // What the next frame is drawn from: the field's speed, the box's
    // device size and the scale for its pixel ratio and the zoom.
    scene::FrameRequest NextView();
    void SetLabel3(const QString& caption);

    // What the tests look into (tests/app/TfmainSeam.h).
    friend struct TfmainSeam;

    QTimer* Timer6 = nullptr;
    ZoomControl* zoom_ = nullptr;
    FrameShow* frames_ = nullptr;
    WindowPlacer* placer_ = nullptr;
    Environment environment_;
    // Lives as long as the window: its glyph cache serves every frame.
    canvas::FontService fonts_;
    // The program's behaviour; its number style follows the locale
    // (changeEvent).
    core::Program program_;
    // Judges zoom steps: whether the scene keeps its own layout at a scale.
    mutable scene::BoxLayout fit_;
    core::ZoomView zoomView_;
    bool presenting_ = false;
    bool maximizedBeforePresenting_ = false;
    double presentScale_ = 1;
    QShortcut* leavePresentation_ = nullptr;
    // The control strip's widgets with their design geometry.
    std::vector<std::pair<QWidget*, QRect>> strip_;
    HelpWindow* help_ = nullptr;
    // What screen readers hear of the picture and the time label, and when.
    PictureSpeech* speech_ = nullptr;
    // The frames shown, for end-to-end tests (off unless asked for).
    FrameTrace trace_;
    // The clocks' clicks: found by the core with every frame, played here.
    ClickPlayer* clickPlayer_ = nullptr;
    QAction* soundAction_ = nullptr;
    // The slow-motion submenu's rates, and the entry that goes on from the
    // held moment, which applies while the clocks stand still.
    QActionGroup* rateChoice_ = nullptr;
    QAction* continue_ = nullptr;
    QAction* movingFrameAction_ = nullptr;
    QAction* triangleAction_ = nullptr;
};
