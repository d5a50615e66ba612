#pragma once

#include "TEnvironment.h"
#include "TZoomControl.h"
#include "WindowPlacement.h"
#include "ui_fmain.h"

#include "FontService.h"
#include "FrameHome.h"
#include "SceneModel.h"

#include <QMargins>
#include <QWidget>

#include <cstdint>

class QTimer;
class THelpWindow;
class TPictureDescription;

// The main window. Its controls come from resources/fmain.ui; the handlers
// turn the user's and the timer's events, and the system's paint requests,
// into frames of the scene.
class Tfmain : public QWidget, private Ui::Tfmain {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 1008;
    static constexpr int ClientHeight = 706;

    explicit Tfmain(TEnvironment environment = SystemEnvironment(), QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();
    void Rx1Change();
    void Timer6Timer();
    // The frame routine. Qt lets the paint box be drawn only inside its own
    // paint event, so a call from anywhere else repaints the box at once,
    // which runs this routine synchronously from there.
    void PB10Paint();

    // The tick count at which the scene time was last restarted; kept by
    // the frame home, which applies the restart rule.
    std::uint32_t& StartTick;

    // The scene as the last frame evaluated it. Kept for inspection only;
    // no frame reads it.
    const scene::SceneState& LastFrame() const { return frames_.State(); }
    // The picture of the last frame, in device pixels.
    const canvas::Image& Picture() const { return frames_.Picture(); }
    // The presentation zoom in per cent; 100 until the user zooms.
    int ZoomPercent() const { return zoom_->Zoom().Percent(); }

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
    // Draws one frame into the frame home's picture and returns the scene
    // it shows.
    const scene::SceneState& DrawFrame();
    // Puts the finished picture on the paint box, without copying it first.
    void ShowFrame(const canvas::Image& image, qreal pixelRatio);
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
    // The screen's logical resolution, read once at start-up; the scene's
    // 14 pt text is sized by it.
    int dpi_ = 96;
    scene::FrameHome frames_;
    bool centred_ = false;
    THelpWindow* help_ = nullptr;
    TPictureDescription* pictureDescription_ = nullptr;
};
