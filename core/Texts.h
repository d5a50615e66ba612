#pragma once

#include "Captions.h"

#include <string_view>

// Every text the program shows or speaks, in one place: the window, its
// controls, the picture's captions, the help window, the speed field's menu
// and the descriptions for screen readers. The texts here are German, the
// sources' language and the gettext catalogues' msgids (po/README.md says
// how to add a text or a language); every front end shows them through Tr,
// which gives the language in use (see Language.h). The web page asks the
// module for them by key (see Lookup).
//
// N_ marks a text for xgettext; NP_ a text with a plural form.
#define N_(text) text
#define NP_(one, many) ::core::text::Plural{one, many}

namespace core::text {

// A text with a singular and a plural form, chosen by the catalogue's rule.
struct Plural {
    std::string_view one;
    std::string_view many;
};

// `text` (one of the constants here: their views end in a NUL) in the
// language in use.
std::string_view Tr(std::string_view text);
// The form of `text` for `n`, in the language in use.
std::string_view Tr(Plural text, unsigned long n);

inline constexpr std::string_view kTitle = "Morvalis";

// The control strip.
inline constexpr std::string_view kSpeedCaption = N_("Geschwindigkeit der oberen Uhr in c "); // Label1, blank included
inline constexpr std::string_view kStart = N_("Uhren starten");                                // Button1, stopped
inline constexpr std::string_view kStop = N_("Uhren anhalten");                                // Button1, running
inline constexpr std::string_view kTimeCaption = N_("Zeit");                                   // Label3 before a frame
inline constexpr std::string_view kExplanation = // Label2
    N_("Von zwei \"Lichtuhren\" ist eine in Ruhe, eine bewegt. Die vom Beobachter gemessene Zeit der bewegten Uhr ist "
       "kürzer.");

// The time label: "Zeit: 2,5 s".
// TRANSLATORS: before the time in seconds, as in "Zeit: 2,5 s".
inline constexpr std::string_view kTimePrefix = N_("Zeit: ");
// TRANSLATORS: after the time in seconds.
inline constexpr std::string_view kTimeUnit = N_(" s");

// For screen readers.
inline constexpr std::string_view kSpeedDescription =
    N_("Geschwindigkeit der bewegten Uhr als Bruchteil der Lichtgeschwindigkeit, von 0 bis 0,9 in Schritten von 0,05. "
       "Pfeiltasten auf und ab ändern sie; jede Änderung startet die Zeit neu. Alt+G springt hierher.");
inline constexpr std::string_view kButtonDescription =
    N_("Startet die Uhren bei der Zeit null oder hält sie an; angehalten bleiben sie stehen. Alt+U drückt die Taste.");
inline constexpr std::string_view kPictureName = N_("Zwei Lichtuhren");
inline constexpr std::string_view kPictureSummary = N_("oben die bewegte, unten die ruhende, mit Zifferblättern, Dilatation und Zeitdifferenz");
// The picture's description: "Zeit 2,5 Sekunden. Dilatationsfaktor 1,048:
// so viel langsamer geht die bewegte Uhr. Zeitdifferenz 5,76
// Fünfzigstelsekunden: um 0,12 Sekunden geht die bewegte Uhr nach.
// Zifferblätter in Fünfzigstelsekunden: ruhende Uhr 125, bewegte Uhr 119.";
// its time is also the time label's accessible text.
inline constexpr std::string_view kSpokenTimePrefix = N_("Zeit ");
inline constexpr Plural kSpokenSeconds = NP_(" Sekunde", " Sekunden");
inline constexpr std::string_view kDescribeFactor = N_(". Dilatationsfaktor ");
// TRANSLATORS: after the dilatation factor, what it means.
inline constexpr std::string_view kDescribeFactorMeaning = N_(": so viel langsamer geht die bewegte Uhr");
inline constexpr std::string_view kDescribeDifference = N_(". Zeitdifferenz ");
// TRANSLATORS: the unit of the time difference and the dials: 1/50 s.
inline constexpr std::string_view kDescribeFiftieths = N_(" Fünfzigstelsekunden");
// TRANSLATORS: around the moving clock's lag in seconds: ": um 0,12 Sekunden geht die bewegte Uhr nach".
inline constexpr std::string_view kDescribeLagPrefix = N_(": um ");
inline constexpr std::string_view kDescribeLagSuffix = N_(" geht die bewegte Uhr nach");
inline constexpr std::string_view kDescribeRestDial = N_(". Zifferblätter in Fünfzigstelsekunden: ruhende Uhr ");
inline constexpr std::string_view kDescribeMovingDial = N_(", bewegte Uhr ");
// While the clocks run, a screen reader is told only what changes and
// matters, one at a time, briefly enough to be heard out before the next:
// "Zeit 12 Sekunden." and "Rückstand 0,31 Sekunden." in turn, long times in
// minutes or hours ("Zeit 17 Minuten."); after a new speed the factor:
// "Dilatationsfaktor 1,068."
// TRANSLATORS: before the moving clock's lag in seconds, spoken while the clocks run; keep it short.
inline constexpr std::string_view kBriefLag = N_("Rückstand ");
inline constexpr std::string_view kBriefFactor = N_("Dilatationsfaktor ");
inline constexpr Plural kSpokenMinutes = NP_(" Minute", " Minuten");
inline constexpr Plural kSpokenHours = NP_(" Stunde", " Stunden");

// Spoken confirmations of actions that show nothing a screen reader sees.
inline constexpr std::string_view kPictureCopied = N_("Bild kopiert");
inline constexpr std::string_view kPresentationOn = N_("Präsentation an");
inline constexpr std::string_view kPresentationOff = N_("Präsentation aus");
// TRANSLATORS: the zoom after Ctrl+Plus or Ctrl+Minus, before "150 %".
inline constexpr std::string_view kZoomPrefix = N_("Vergrößerung ");
// TRANSLATORS: the zoom after a key that changed nothing, before "300 %".
inline constexpr std::string_view kZoomUnchangedPrefix = N_("Vergrößerung bleibt ");
inline constexpr std::string_view kPercent = N_(" %");

// The picture's captions.
inline constexpr std::string_view kMovingClock = N_("Bewegte Uhr");
inline constexpr std::string_view kRestingClock = N_("Ruhende Uhr");
inline constexpr std::string_view kObservedTime = N_("Beobachtete Zeit");
inline constexpr std::string_view kAtRest = N_("ruhend");   // under the resting clock's dial
inline constexpr std::string_view kMoving = N_("bewegt");   // under the moving clock's dial
inline constexpr std::string_view kDilatation = N_("Dilatation");
inline constexpr std::string_view kTimeDifference = N_("Zeitdifferenz");
// TRANSLATORS: the decimal separator of this language's numbers: one character.
inline constexpr std::string_view kDecimalPoint = N_(",");

// The picture's context menu.
inline constexpr std::string_view kCopyPicture = N_("Bild kopieren");
inline constexpr std::string_view kPresentation = N_("Präsentation"); // full screen for the projector

// The clocks' ticks: the toggle in the picture's context menu and on the
// web page's strip, what a screen reader hears when it toggles, and what is
// said once when there is no sound to play them on.
inline constexpr std::string_view kSound = N_("Ton");
inline constexpr std::string_view kSoundOn = N_("Ton an");
inline constexpr std::string_view kSoundOff = N_("Ton aus");
inline constexpr std::string_view kNoSound = N_("Kein Audiogerät gefunden; die Uhren ticken nicht hörbar.");

// The speed field's context menu (& marks the mnemonic).
inline constexpr std::string_view kUndo = N_("&Rückgängig");
inline constexpr std::string_view kRedo = N_("&Wiederherstellen");
inline constexpr std::string_view kCut = N_("&Ausschneiden");
inline constexpr std::string_view kCopy = N_("&Kopieren");
inline constexpr std::string_view kPaste = N_("&Einfügen");
inline constexpr std::string_view kDelete = N_("&Löschen");
inline constexpr std::string_view kSelectAll = N_("Alles &markieren");

// The web page's heading for screen readers (not shown), and its help
// button, which F1 also stands for.
inline constexpr std::string_view kPageHeading = N_("Morvalis – Zeitdilatation mit Lichtuhren");
inline constexpr std::string_view kHelpButton = N_("Hilfe");

// The web page's saving: the picture as PNG, an animation as GIF, offered
// as downloads.
inline constexpr std::string_view kSaveMenu = N_("Speichern");
inline constexpr std::string_view kSavePicture = N_("Bild speichern");
inline constexpr std::string_view kSaveAnimation = N_("Animation speichern");
inline constexpr std::string_view kAnimationLength = N_("Länge");
inline constexpr std::string_view kSavingAnimation = N_("Animation wird erstellt");
inline constexpr std::string_view kSaveFailed = N_("Die Datei ließ sich nicht erstellen.");

// The web page's licence note ("Über Morvalis"). <b>…</b> marks a name the
// page shows in bold; the English copyright notices are the licences' own.
inline constexpr std::string_view kAboutSummary = N_("Über Morvalis");
inline constexpr std::string_view kAboutCopyright =
    // TRANSLATORS: keep the <b>…</b> marks.
    N_("<b>Morvalis</b> – © 2026 The Morvalis developers, unter der MIT-Lizenz:");
inline constexpr std::string_view kAboutIncludes = N_("Diese Seite enthält außerdem:");
inline constexpr std::string_view kAboutFreeType =
    // TRANSLATORS: keep the <b>…</b> marks and the English notice as it is.
    N_("<b>FreeType</b> (FreeType-Lizenz, FTL): Portions of this software are copyright © 2022 The FreeType Project "
       "(www.freetype.org). All rights reserved.");
inline constexpr std::string_view kAboutImageLibraries =
    // TRANSLATORS: keep the <b>…</b> marks; the quoted names are those of the saving buttons.
    N_("<b>libpng</b> (libpng-Lizenz), <b>zlib</b> (zlib-Lizenz) und <b>giflib</b> (MIT-Lizenz), aus den Quellen von "
       "Debian, für »Bild speichern« und »Animation speichern«.");
inline constexpr std::string_view kAboutFont =
    // TRANSLATORS: keep the <b>…</b> marks and the English notice as it is.
    N_("<b>DejaVu Sans</b>, auf die gezeigten Zeichen gekürzt (Bitstream-Vera-Lizenz; die Änderungen von DejaVu sind "
       "gemeinfrei). Copyright © 2003 Bitstream, Inc. Bitstream Vera is a trademark of Bitstream, Inc.");
inline constexpr std::string_view kAboutDesktop =
    N_("Die Desktop-Fassung nutzt dazu Qt 6 (LGPL 3), FreeType, fontconfig (MIT-artige Lizenz), libpng "
       "(libpng-Lizenz) und giflib (MIT-Lizenz) aus Debian.");

// What the web page says where it cannot run. These exist before any script
// runs, so the page carries them in every language.
inline constexpr std::string_view kNoWasmHeading = N_("Morvalis kann hier nicht laufen");
inline constexpr std::string_view kNoWasm =
    N_("Morvalis braucht WebAssembly, und dieser Browser kann es nicht (oder nicht in der nötigen Fassung) ausführen. "
       "Bitte öffnen Sie Morvalis in einem aktuellen Browser (Chrome, Edge, Firefox oder Safari).");
inline constexpr std::string_view kNoScript = N_("Morvalis braucht JavaScript und WebAssembly. Bitte schalten Sie "
                                                 "JavaScript ein oder öffnen Sie Morvalis in einem aktuellen Browser.");

// The web app manifest's name and description, one manifest a language.
inline constexpr std::string_view kManifestName = N_("Morvalis – Lichtuhren zur Zeitdilatation");
inline constexpr std::string_view kManifestDescription = N_("Relativistische Zeitdilatation an zwei Lichtuhren sehen");

// The help window.
// The program's name last: Qt adds the application's name to a title that
// does not end with it ("Morvalis – Hilfe — Morvalis").
inline constexpr std::string_view kHelpTitle = N_("Hilfe – Morvalis");
inline constexpr std::string_view kHelpName = N_("Hilfe zu Morvalis");
inline constexpr std::string_view kHelpTextName = N_("Hilfetext");
inline constexpr std::string_view kFontInPicture = N_("Schrift im Bild: ");

// Said once on standard error, and on the help window's last line, when no
// font can be loaded.
inline constexpr std::string_view kNoFont = N_("Keine verwendbare Schrift gefunden; das Bild zeigt keine Texte.");

// After a fatal error of the window system, below its message.
inline constexpr std::string_view kCannotGoOn = N_("Morvalis kann nicht weiterlaufen.");

// The text for `key`, one the web page asks for by name (the name above
// without its k: "Start", "SpeedCaption", …), or an empty view for any other
// key.
std::string_view Lookup(std::string_view key);

// The picture's captions in the language in use.
scene::Captions PictureCaptions();

} // namespace core::text
