#pragma once

#include "Captions.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Every text the program shows or speaks, in one place: the window, its
// controls, the picture's captions, the help window, the speed field's menu
// and the descriptions for screen readers. The texts here are German, the
// sources' language and the gettext catalogues' msgids (po/README.md says
// how to add a text or a language); every front end shows them through Tr,
// which gives the language in use (see Language.h). The web page asks the
// module for them by key (see Lookup).
//
// N_ marks a text for xgettext; NP_ a text with a plural form. A text with
// numbers in it is one whole sentence with the numbers' places marked %1,
// %2, …, so that a translation can put them where its language wants them;
// "xgettext:qt-format" above it has msgfmt check that every translation
// keeps each place. Fill puts the numbers in.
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

// `pattern` with %1 … %9 replaced by args[0] … args[8], wherever the
// pattern has them; any other % stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// The rule under Fill, for texts with further kinds of places: each place is
// one of the characters `marks` followed by a digit 1 … 9, and is replaced by
// what `place(mark, index)` gives (index 0 for the digit 1); where that gives
// std::nullopt the place stays as it is. Text put in is never read again.
template <class Place>
std::string FillPlaces(std::string_view pattern, std::string_view marks, Place&& place)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (marks.find(pattern[i]) != std::string_view::npos && next >= '1' && next <= '9') {
            if (std::optional<std::string> arg = place(pattern[i], static_cast<std::size_t>(next - '1'))) {
                out += *arg;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// The count that chooses a number's plural form, from the number as written
// ("2", "2,5", "-1"): a whole number counts as itself, as languages such as
// Polish choose among three forms by it; a number with decimals counts as 2,
// whose form is the one fractions take in German, English and the
// languages with several plural forms.
unsigned long PluralCount(std::string_view number);

inline constexpr std::string_view kTitle = "Morvalis";

// The control strip.
inline constexpr std::string_view kSpeedCaption = N_("Geschwindigkeit der oberen Uhr in c "); // Label1, blank included
inline constexpr std::string_view kStart = N_("Uhren starten");                                // Button1, stopped
inline constexpr std::string_view kStop = N_("Uhren anhalten");                                // Button1, running
inline constexpr std::string_view kTimeCaption = N_("Zeit");                                   // Label3 before a frame
inline constexpr std::string_view kExplanation = // Label2
    N_("Von zwei \"Lichtuhren\" ist eine in Ruhe, eine bewegt. Die vom Beobachter gemessene Zeit der bewegten Uhr ist "
       "kürzer.");

// TRANSLATORS: the time label; %1 is the time in seconds, as in "Zeit: 2,5 s".
// xgettext:qt-format
inline constexpr std::string_view kTimeLabel = N_("Zeit: %1 s");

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
// TRANSLATORS: the time as spoken, %1 in seconds; it begins the description.
// xgettext:qt-format
inline constexpr Plural kSpokenTime = NP_("Zeit %1 Sekunde", "Zeit %1 Sekunden");
// TRANSLATORS: the moving clock's lag, %1 in seconds, as %4 of the description.
// xgettext:qt-format
inline constexpr Plural kLagSeconds = NP_("%1 Sekunde", "%1 Sekunden");
inline constexpr std::string_view kDescription =
    // TRANSLATORS: the picture's description: %1 the spoken time ("Zeit 2,5
    // Sekunden"), %2 the dilatation factor, %3 the time difference in
    // fiftieths of a second, %4 the lag ("0,12 Sekunden"), %5 and %6 the
    // dials' readings.
    // xgettext:qt-format
    N_("%1. Dilatationsfaktor %2: so viel langsamer geht die bewegte Uhr. Zeitdifferenz %3 Fünfzigstelsekunden: um "
       "%4 geht die bewegte Uhr nach. Zifferblätter in Fünfzigstelsekunden: ruhende Uhr %5, bewegte Uhr %6.");
// While the clocks run, a screen reader is told only what changes and
// matters, one at a time, briefly enough to be heard out before the next:
// "Zeit 12 Sekunden." and "Rückstand 0,31 Sekunden." in turn, long times in
// minutes or hours ("Zeit 17 Minuten."); after a new speed the factor:
// "Dilatationsfaktor 1,068."
// TRANSLATORS: spoken while the clocks run; keep these short. %1 is a whole number.
// xgettext:qt-format
inline constexpr Plural kBriefSeconds = NP_("Zeit %1 Sekunde.", "Zeit %1 Sekunden.");
// xgettext:qt-format
inline constexpr Plural kBriefMinutes = NP_("Zeit %1 Minute.", "Zeit %1 Minuten.");
// xgettext:qt-format
inline constexpr Plural kBriefHours = NP_("Zeit %1 Stunde.", "Zeit %1 Stunden.");
// TRANSLATORS: the moving clock's lag in seconds, spoken while the clocks run; keep it short.
// xgettext:qt-format
inline constexpr Plural kBriefLag = NP_("Rückstand %1 Sekunde.", "Rückstand %1 Sekunden.");
// TRANSLATORS: the dilatation factor, told once after a new speed.
// xgettext:qt-format
inline constexpr std::string_view kBriefFactor = N_("Dilatationsfaktor %1.");
// TRANSLATORS: told when the scene time starts again by itself (the moving
// clock left the picture); %1 is the time as told above ("Zeit 0 Sekunden.").
// xgettext:qt-format
inline constexpr std::string_view kBriefRestart = N_("Neustart. %1");

// Spoken confirmations of actions that show nothing a screen reader sees.
inline constexpr std::string_view kPictureCopied = N_("Bild kopiert");
inline constexpr std::string_view kPresentationOn = N_("Präsentation an");
inline constexpr std::string_view kPresentationOff = N_("Präsentation aus");
// TRANSLATORS: the zoom after Ctrl+Plus or Ctrl+Minus; %1 is the percentage, as in "150 %".
// xgettext:qt-format
inline constexpr std::string_view kZoomChanged = N_("Vergrößerung %1 %");
// TRANSLATORS: the zoom after a key that changed nothing; %1 is the percentage.
// xgettext:qt-format
inline constexpr std::string_view kZoomUnchanged = N_("Vergrößerung bleibt %1 %");

// The picture's captions.
inline constexpr std::string_view kMovingClock = N_("Bewegte Uhr");
inline constexpr std::string_view kRestingClock = N_("Ruhende Uhr");
inline constexpr std::string_view kObservedTime = N_("Beobachtete Zeit");
inline constexpr std::string_view kAtRest = N_("ruhend");   // under the resting clock's dial
inline constexpr std::string_view kMoving = N_("bewegt");   // under the moving clock's dial
inline constexpr std::string_view kDilatation = N_("Dilatation");
inline constexpr std::string_view kTimeDifference = N_("Zeitdifferenz");
// Seen from the moving clock: the picture's menu entry and the web page's
// toggle, and the words that change with it. The clocks keep their letters
// across the switch: A is the clock that moves in the resting observer's
// picture. Off, the window's and the picture's words are the ones above.
inline constexpr std::string_view kSeenFromMovingClock = N_("Sicht der bewegten Uhr");
// TRANSLATORS: the letter on the upper clock of the usual picture, the one that moves there.
inline constexpr std::string_view kClockA = N_("A");
// TRANSLATORS: the letter on the lower clock of the usual picture, the one at rest there.
inline constexpr std::string_view kClockB = N_("B");
inline constexpr std::string_view kMovingClockA = N_("Bewegte Uhr A");
inline constexpr std::string_view kRestingClockB = N_("Ruhende Uhr B");
inline constexpr std::string_view kMovingClockB = N_("Bewegte Uhr B");
inline constexpr std::string_view kRestingClockA = N_("Ruhende Uhr A");
// Label1 and Label2 seen from the moving clock.
inline constexpr std::string_view kSpeedCaptionMovingFrame = N_("Geschwindigkeit von Uhr B in c "); // blank included
inline constexpr std::string_view kExplanationMovingFrame =
    N_("Der Beobachter fährt mit Uhr A: für ihn ruht sie, und Uhr B bewegt sich. Die von ihm gemessene Zeit der "
       "bewegten Uhr ist kürzer.");
// The picture's description seen from the moving clock begins with this.
inline constexpr std::string_view kSeenFromClockA =
    N_("Gesehen von Uhr A: Uhr B bewegt sich nach links, Uhr A ruht.");
// Said when the picture is seen from the resting clock again.
inline constexpr std::string_view kSeenFromClockB =
    N_("Gesehen von Uhr B: Uhr A bewegt sich nach rechts, Uhr B ruht.");

// TRANSLATORS: the decimal separator of this language's numbers: one character.
inline constexpr std::string_view kDecimalPoint = N_(",");

// The light-clock triangle on the picture and its derivation: the moving
// pulse's leg, the vertical to the other mirror (also the resting pulse's
// way), the clock's way meanwhile, and the three lines beside the clocks.
// TRANSLATORS: a formula; Δt is the time for the observer, Δt₀ the clock's own.
inline constexpr std::string_view kTriangleHypotenuse = N_("c·Δt");
inline constexpr std::string_view kTriangleVertical = N_("c·Δt₀");
inline constexpr std::string_view kTriangleWay = N_("v·Δt");
inline constexpr std::string_view kTriangleNoWay = N_("v·Δt = 0"); // at speed 0
inline constexpr std::string_view kTrianglePythagoras = N_("(c·Δt)² = (c·Δt₀)² + (v·Δt)²");
inline constexpr std::string_view kTriangleSolved = N_("Δt = Δt₀ / √(1 − v²)");
// TRANSLATORS: %1 the dilatation factor, %2 the moving pulse's crossing time in seconds (the same number).
// xgettext:qt-format
inline constexpr std::string_view kTriangleResult = N_("Δt = %1 · Δt₀ = %2 s");
// The same for screen readers, at the end of the picture's description.
inline constexpr std::string_view kTriangleDescription =
    // TRANSLATORS: %1 is the dilatation factor, %2 the moving pulse's
    // crossing time ("1,048 Sekunden").
    // xgettext:qt-format
    N_("Das Licht der bewegten Uhr läuft schräg: c mal Δt ist die Hypotenuse eines rechtwinkligen Dreiecks, "
       "c mal Δt null sein Weg senkrecht zwischen den Spiegeln und v mal Δt der Weg der Uhr in dieser Zeit. Nach "
       "Pythagoras ist das Quadrat von c mal Δt gleich dem Quadrat von c mal Δt null plus dem Quadrat von v mal Δt, "
       "also Δt gleich Δt null geteilt durch die Wurzel aus 1 minus v Quadrat: hier %1 mal Δt null, %2 für einen "
       "Weg des Lichts von Spiegel zu Spiegel.");

// The picture's context menu.
inline constexpr std::string_view kCopyPicture = N_("Bild kopieren");
inline constexpr std::string_view kPresentation = N_("Präsentation"); // full screen for the projector

// The clocks' clicks: the toggle in the picture's context menu and on the
// web page's strip, what a screen reader hears when it toggles, and what is
// said once when there is no sound to play them on.
inline constexpr std::string_view kSound = N_("Ton");
inline constexpr std::string_view kSoundOn = N_("Ton an");
inline constexpr std::string_view kSoundOff = N_("Ton aus");
inline constexpr std::string_view kNoSound = N_("Kein Audiogerät gefunden; die Uhren ticken nicht hörbar.");

// The light-clock triangle on the picture: the toggle in the picture's menu
// and on the web page's strip, and what a screen reader hears when it
// toggles.
inline constexpr std::string_view kTriangle = N_("Dreieck");
inline constexpr std::string_view kTriangleOn = N_("Dreieck an");
inline constexpr std::string_view kTriangleOff = N_("Dreieck aus");

// Slow motion and stepping: the choice of rate in the picture's menu and
// on the web page's strip, "Weiter" (on from the held moment, where the
// button starts from 0), the step buttons' names, and what a screen reader
// hears after a change of rate or a step ("2,48 s; bewegte Uhr
// reflektiert", "6,222 s; Ende erreicht").
inline constexpr std::string_view kSlowMotion = N_("Zeitlupe");
inline constexpr std::string_view kContinue = N_("Weiter");
// TRANSLATORS: the time label in slow motion; %1 is the time in seconds, %2
// the K of the rate 1:K, as in "Zeit: 2,5 s (Zeitlupe 1:10)".
// xgettext:qt-format
inline constexpr std::string_view kSlowTimeLabel = N_("Zeit: %1 s (Zeitlupe 1:%2)");
// TRANSLATORS: told after the rate is chosen; %1 is the K of the rate 1:K.
// xgettext:qt-format
inline constexpr std::string_view kSlowMotionOn = N_("Zeitlupe 1:%1");
inline constexpr std::string_view kSlowMotionOff = N_("Zeitlupe aus");
inline constexpr std::string_view kStepBack = N_("1/50 s zurück");
inline constexpr std::string_view kStepForward = N_("1/50 s vor");
inline constexpr std::string_view kPreviousReflection = N_("Vorige Reflexion");
inline constexpr std::string_view kNextReflection = N_("Nächste Reflexion");
// TRANSLATORS: told after a step of the stopped clocks; %1 is the time in
// seconds. Keep these short.
// xgettext:qt-format
inline constexpr std::string_view kStepTime = N_("%1 s");
// xgettext:qt-format
inline constexpr std::string_view kStepRestingReflects = N_("%1 s; ruhende Uhr reflektiert");
// xgettext:qt-format
inline constexpr std::string_view kStepMovingReflects = N_("%1 s; bewegte Uhr reflektiert");
// xgettext:qt-format
inline constexpr std::string_view kStepBothReflect = N_("%1 s; beide Uhren reflektiert");
// TRANSLATORS: a step that would have gone before 0 or past the moment the
// scene restarts stays there; %1 is one of the four texts above.
// xgettext:qt-format
inline constexpr std::string_view kStepAtStart = N_("%1; Anfang erreicht");
// xgettext:qt-format
inline constexpr std::string_view kStepAtEnd = N_("%1; Ende erreicht");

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
// What Morvalis does not do, for the administrators who look there.
inline constexpr std::string_view kAboutPrivacy =
    N_("Morvalis braucht kein Konto, sendet keine Daten, setzt keine Cookies, verfolgt niemanden und läuft auch "
       "ohne Netz.");

// A lesson in a link (the web page's saving panel): the address of the page
// with the current settings, and an <iframe> code for a learning platform.
inline constexpr std::string_view kCopyLink = N_("Link kopieren");
inline constexpr std::string_view kLinkCopied = N_("Link kopiert"); // confirmed to screen readers too
inline constexpr std::string_view kEmbed = N_("Einbetten");
inline constexpr std::string_view kEmbedCodeLabel = N_("HTML-Code zum Einbetten, etwa in eine Lernplattform");
inline constexpr std::string_view kCopyEmbedCode = N_("Code kopieren");
inline constexpr std::string_view kEmbedCodeCopied = N_("Code kopiert");
inline constexpr std::string_view kCloseEmbed = N_("Schließen");
inline constexpr std::string_view kCopyRefused =
    N_("Der Browser lässt nicht kopieren. Der Text ist markiert: bitte mit Strg+C selbst kopieren.");
// TRANSLATORS: the title of the <iframe> an embedding page shows; screen readers read it.
inline constexpr std::string_view kEmbedTitle = N_("Morvalis – interaktive Lichtuhren zur Zeitdilatation");
// The help's section on lessons.
inline constexpr std::string_view kForTeachers = N_("Für Lehrkräfte");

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
// TRANSLATORS: on the help window's last line; %1 is the font's name.
// xgettext:qt-format
inline constexpr std::string_view kFontInPicture = N_("Schrift im Bild: %1");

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
// The same, as seen from the moving clock where `movingFrame` says so; with
// `nameClocks` the clocks and the captions over them carry their letters.
scene::Captions PictureCaptions(bool movingFrame, bool nameClocks);

} // namespace core::text
