#pragma once

#include <string_view>

// Every German text the program shows or speaks outside the picture, in one
// place: the window, its controls, the help window, the speed field's menu
// and the descriptions for screen readers. Both front ends take them from
// here; the web page asks the module for them by key (see Lookup).
//
// The picture's own captions ("Bewegte Uhr", "Dilatation", …) are part of
// the frame and drawn by the scene.
namespace core::text {

inline constexpr std::string_view kTitle = "Morvalis";

// The control strip.
inline constexpr std::string_view kSpeedCaption = "Geschwindigkeit der oberen Uhr in c "; // Label1, blank included
inline constexpr std::string_view kStart = "Uhren starten";                                // Button1, stopped
inline constexpr std::string_view kStop = "Uhren anhalten";                                // Button1, running
inline constexpr std::string_view kTimeCaption = "Zeit";                                   // Label3 before a frame
inline constexpr std::string_view kExplanation =                                          // Label2
    "Von zwei \"Lichtuhren\" ist eine in Ruhe, eine bewegt. Die vom Beobachter gemessene Zeit der bewegten Uhr ist "
    "k\u00fcrzer.";

// The time label: "Zeit: 2,5 s".
inline constexpr std::string_view kTimePrefix = "Zeit: ";
inline constexpr std::string_view kTimeUnit = " s";

// For screen readers.
inline constexpr std::string_view kSpeedDescription =
    "Geschwindigkeit der bewegten Uhr als Bruchteil der Lichtgeschwindigkeit, von 0 bis 0,9 in Schritten von 0,05. "
    "Pfeiltasten auf und ab \u00e4ndern sie; jede \u00c4nderung startet die Zeit neu. Alt+G springt hierher.";
inline constexpr std::string_view kButtonDescription =
    "Startet oder h\u00e4lt die Bewegung der Uhren an; die Zeit beginnt dabei neu. Alt+U dr\u00fcckt die Taste.";
inline constexpr std::string_view kPictureName = "Zwei Lichtuhren";
inline constexpr std::string_view kPictureSummary =
    "oben die bewegte, unten die ruhende, mit Zifferbl\u00e4ttern, Dilatation und Zeitdifferenz";
// The picture's description: "Zeit 2,5 Sekunden. Dilatationsfaktor 1,048.
// Zeitdifferenz 5,76. Ruhende Uhr 125, bewegte Uhr 119."; its time is also
// the time label's accessible text.
inline constexpr std::string_view kSpokenTimePrefix = "Zeit ";
inline constexpr std::string_view kSpokenSecond = " Sekunde";
inline constexpr std::string_view kSpokenSeconds = " Sekunden";
inline constexpr std::string_view kDescribeFactor = ". Dilatationsfaktor ";
inline constexpr std::string_view kDescribeDifference = ". Zeitdifferenz ";
inline constexpr std::string_view kDescribeRestDial = ". Ruhende Uhr ";
inline constexpr std::string_view kDescribeMovingDial = ", bewegte Uhr ";

// The picture's context menu.
inline constexpr std::string_view kCopyPicture = "Bild kopieren";
inline constexpr std::string_view kPresentation = "Pr\u00e4sentation"; // full screen for the projector

// The clocks' ticks: the toggle in the picture's context menu and on the
// web page's strip, what a screen reader hears when it toggles, and what is
// said once when there is no sound to play them on.
inline constexpr std::string_view kSound = "Ton";
inline constexpr std::string_view kSoundOn = "Ton an";
inline constexpr std::string_view kSoundOff = "Ton aus";
inline constexpr std::string_view kNoSound = "Kein Audioger\u00e4t gefunden; die Uhren ticken nicht h\u00f6rbar.";

// The speed field's context menu (& marks the mnemonic).
inline constexpr std::string_view kUndo = "&R\u00fcckg\u00e4ngig";
inline constexpr std::string_view kRedo = "&Wiederherstellen";
inline constexpr std::string_view kCut = "&Ausschneiden";
inline constexpr std::string_view kCopy = "&Kopieren";
inline constexpr std::string_view kPaste = "&Einf\u00fcgen";
inline constexpr std::string_view kDelete = "&L\u00f6schen";
inline constexpr std::string_view kSelectAll = "Alles &markieren";

// The web page's heading for screen readers (not shown), and its help
// button, which F1 also stands for.
inline constexpr std::string_view kPageHeading = "Morvalis \u2013 Zeitdilatation mit Lichtuhren";
inline constexpr std::string_view kHelpButton = "Hilfe";

// The web page's saving: the picture as PNG, an animation as GIF, offered
// as downloads.
inline constexpr std::string_view kSaveMenu = "Speichern";
inline constexpr std::string_view kSavePicture = "Bild speichern";
inline constexpr std::string_view kSaveAnimation = "Animation speichern";
inline constexpr std::string_view kAnimationLength = "L\u00e4nge";
inline constexpr std::string_view kSavingAnimation = "Animation wird erstellt";
inline constexpr std::string_view kSaveFailed = "Die Datei lie\u00df sich nicht erstellen.";

// The help window.
// The program's name last: Qt adds the application's name to a title that
// does not end with it ("Morvalis – Hilfe — Morvalis").
inline constexpr std::string_view kHelpTitle = "Hilfe \u2013 Morvalis";
inline constexpr std::string_view kHelpName = "Hilfe zu Morvalis";
inline constexpr std::string_view kHelpTextName = "Hilfetext";
inline constexpr std::string_view kFontInPicture = "Schrift im Bild: ";

// Said once on standard error, and on the help window's last line, when no
// font can be loaded.
inline constexpr std::string_view kNoFont = "Keine verwendbare Schrift gefunden; das Bild zeigt keine Texte.";

// After a fatal error of the window system, below its message.
inline constexpr std::string_view kCannotGoOn = "Morvalis kann nicht weiterlaufen.";

// The text for `key`, one the web page asks for by name (the name above
// without its k: "Start", "SpeedCaption", …), or an empty view for any other
// key.
std::string_view Lookup(std::string_view key);

} // namespace core::text
