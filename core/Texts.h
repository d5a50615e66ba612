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
    "Startet die Uhren bei der Zeit null oder h\u00e4lt sie an; angehalten bleiben sie stehen. Alt+U dr\u00fcckt die "
    "Taste.";
inline constexpr std::string_view kPictureName = "Zwei Lichtuhren";
inline constexpr std::string_view kPictureSummary =
    "oben die bewegte, unten die ruhende, mit Zifferbl\u00e4ttern, Dilatation und Zeitdifferenz";
// The picture's description: "Zeit 2,5 Sekunden. Dilatationsfaktor 1,048:
// so viel langsamer geht die bewegte Uhr. Zeitdifferenz 5,76
// Fünfzigstelsekunden: um 0,12 Sekunden geht die bewegte Uhr nach.
// Zifferblätter in Fünfzigstelsekunden: ruhende Uhr 125, bewegte Uhr 119.";
// its time is also the time label's accessible text.
inline constexpr std::string_view kSpokenTimePrefix = "Zeit ";
inline constexpr std::string_view kSpokenSecond = " Sekunde";
inline constexpr std::string_view kSpokenSeconds = " Sekunden";
inline constexpr std::string_view kDescribeFactor = ". Dilatationsfaktor ";
inline constexpr std::string_view kDescribeFactorMeaning = ": so viel langsamer geht die bewegte Uhr";
inline constexpr std::string_view kDescribeDifference = ". Zeitdifferenz ";
inline constexpr std::string_view kDescribeFiftieths = " F\u00fcnfzigstelsekunden";
inline constexpr std::string_view kDescribeLagPrefix = ": um ";
inline constexpr std::string_view kDescribeLagSuffix = " geht die bewegte Uhr nach";
inline constexpr std::string_view kDescribeRestDial = ". Zifferbl\u00e4tter in F\u00fcnfzigstelsekunden: ruhende Uhr ";
inline constexpr std::string_view kDescribeMovingDial = ", bewegte Uhr ";
// While the clocks run, a screen reader is told only what changes and
// matters, one at a time, briefly enough to be heard out before the next:
// "Zeit 12 Sekunden." and "Rückstand 0,31 Sekunden." in turn, long times in
// minutes or hours ("Zeit 17 Minuten."); after a new speed the factor:
// "Dilatationsfaktor 1,068."
inline constexpr std::string_view kBriefLag = "R\u00fcckstand ";
inline constexpr std::string_view kBriefFactor = "Dilatationsfaktor ";
inline constexpr std::string_view kSpokenMinutes = " Minuten";
inline constexpr std::string_view kSpokenHours = " Stunden";

// Spoken confirmations of actions that show nothing a screen reader sees.
inline constexpr std::string_view kPictureCopied = "Bild kopiert";
inline constexpr std::string_view kPresentationOn = "Pr\u00e4sentation an";
inline constexpr std::string_view kPresentationOff = "Pr\u00e4sentation aus";
inline constexpr std::string_view kZoomPrefix = "Vergr\u00f6\u00dferung ";     // "Vergrößerung 150 %"
inline constexpr std::string_view kZoomUnchangedPrefix = "Vergr\u00f6\u00dferung bleibt "; // a step that changed nothing
inline constexpr std::string_view kPercent = " %";

// The picture's context menu.
inline constexpr std::string_view kCopyPicture = "Bild kopieren";
inline constexpr std::string_view kPresentation = "Pr\u00e4sentation"; // full screen for the projector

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
