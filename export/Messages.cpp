/*
 * Picks the program's language and turns a Message with its arguments into a sentence in it. The
 * enumerator's value is the index of a German text, and that text is what gets handed to Tr for
 * translation. The places in the translated pattern are then filled from the arguments by number,
 * so a translation can put them in another order. UseLanguageFromEnvironment has to run before the
 * first Text whose language matters; main therefore calls it before it parses the arguments, whose
 * errors are reported through Text.
 */
#include "Messages.h"

#include "Language.h"
#include "Texts.h"

#include <cstdlib>
#include <iterator>
#include <string_view>

namespace exporter {

namespace {

// Indexed by Message: the German texts, whose translations are in the
// catalogues (po/).
const char* const kTexts[] = {
    // Help
    N_(R"(Aufruf: morvalis-export [OPTION]... AUSGABE

Zeichnet das Lichtuhren-Bild von Morvalis in eine Datei, Pixel für Pixel wie
das Fenster: ein Bild als PNG, oder mit --to eine Animation als animiertes GIF
(AUSGABE endet auf .gif) oder als nummerierte PNG-Bilder (AUSGABE endet auf
.png: AUSGABE-0000.png, AUSGABE-0001.png, ...).

  -s, --speed=V        Geschwindigkeit der bewegten Uhr in Einheiten von c,
                       0 bis 0,9 (Vorgabe 0,3)
  -t, --time=T         Szenenzeit des Bildes (Vorgabe 0)
      --from=T         Szenenzeit des ersten Bildes einer Animation
                       (Vorgabe 0)
      --to=T           Szenenzeit ihres letzten Bildes (macht eine Animation)
  -i, --interval=T     Zeit zwischen den Bildern einer Animation
                       (Vorgabe 40 ms für GIF, 20 ms für PNG-Bilder; für
                       GIF mindestens 20 ms)
  -W, --width=PX       Bildbreite in Pixeln bei Maßstab 1 (Vorgabe 1008)
  -H, --height=PX      Bildhöhe in Pixeln bei Maßstab 1 (Vorgabe 615)
      --scale=K        Maßstab von 1 bis 8 (Vorgabe 1); die Datei hat
                       Breite x K mal Höhe x K Pixel, aufgerundet
      --separator=C    Dezimaltrennzeichen der Zeitdifferenz (Vorgabe: das
                       Dezimaltrennzeichen von LC_NUMERIC)
      --slow=K         Zeitlupe 1:K mit K = 1, 2, 5 oder 10 (Vorgabe 1):
                       --time, --from, --to und --interval sind dann
                       Echtzeit, die Szenenzeit läuft mit 1/K davon
      --frame=SICHT    resting: wie der ruhende Beobachter sieht (Vorgabe);
                       moving: von der bewegten Uhr aus gesehen, die dann
                       ruht, während die andere nach links fährt
      --triangle       das Lichtuhr-Dreieck mit seiner Herleitung zeigen
  -f, --force          vorhandene Dateien ersetzen
  -q, --quiet          keine Fortschrittszeile
  -h, --help           diese Hilfe zeigen und beenden
  -V, --version        die Version zeigen und beenden

Zeiten sind ganze Millisekunden: eine Zahl allein gilt als Millisekunden
(--to=5 ist 5 ms, ein einziges Bild), oder mit Einheit: --to=5s,
--to=5000ms, --to=2,5s.
Zahlen dürfen Dezimalpunkt oder -komma haben. Eine Animation beginnt mit der
Szenenzeit --from und startet sie wie das Fenster neu, sobald die bewegte Uhr
das Bild verlassen hat. Die Vorgabegröße ist das Bild des Fensters.
Ein GIF speichert jedes Bild nach dem ersten als das Rechteck um das, was sich
geändert hat. Seine Farbtafel sind die 255 in der Animation meistgezeichneten
Farben; jede andere Farbe wird in der nächsten von ihnen gezeichnet, oder,
wenn die in Rot, Grün oder Blau mehr als 48 abweicht, genau in einer eigenen
Farbtafel ihres Bildes.

Rückgabewert: 0, wenn die Datei geschrieben ist, 1, wenn eine Datei nicht
geschrieben werden konnte oder schon da ist, 2 bei falschem Aufruf, 130 nach
einem Abbruch (dann wird keine Datei geschrieben).

Beispiel:
  morvalis-export --speed=0,6 --time=2500 uhren.png
  morvalis-export --speed=0,8 --from=0 --to=4000 uhren.gif
)"),
    // TryHelp
    N_("Mehr dazu mit »morvalis-export --help«."),
    // UnknownOption
    N_("unbekannte Option »%1«"),
    // MissingValue
    N_("Option »%1« braucht einen Wert"),
    // UnexpectedValue
    N_("Option »%1« nimmt keinen Wert"),
    // NotANumber
    N_("%1: »%2« ist keine Zahl"),
    // Negative
    N_("%1 darf nicht negativ sein: %2"),
    // OutOfRange
    N_("%1 muss zwischen #2 und #3 liegen: %4"),
    // WholeMilliseconds
    N_("%1 muss ganze Millisekunden angeben: %2"),
    // MissingOutput
    N_("keine Ausgabedatei angegeben"),
    // ExtraOutput
    N_("mehr als eine Ausgabedatei angegeben: »%1«"),
    // UnknownFormat
    N_("»%1«: der Name der Ausgabedatei muss auf .png oder .gif enden"),
    // TimeAndSpan
    N_("--time geht nicht zusammen mit --from oder --to"),
    // FromWithoutTo
    N_("--from braucht --to"),
    // SpanReversed
    N_("--to (%1) liegt vor --from (%2)"),
    // DeviceTooLarge
    N_("das Bild hätte %1 x %2 Pixel; jede Seite darf höchstens %3 haben"),
    // TooManyFrames
    N_("die Animation hätte %1 Bilder mit %2 x %3 Pixeln; höchstens %4 Bilder und %5 Pixel insgesamt"),
    // BadSeparator
    N_("--separator nimmt ein Zeichen: »%1«"),
    // BadFrame
    N_("--frame nimmt »resting« oder »moving«: »%1«"),
    // GifInterval
    N_("das Bildintervall eines GIF muss mindestens 20 ms sein, weil Abspieler kürzere langsamer zeigen: %1"),
    // Exists
    N_("»%1« gibt es schon; --force ersetzt sie"),
    // IsFolder
    N_("»%1« ist ein Ordner"),
    // CannotWrite
    N_("kann »%1« nicht schreiben: %2"),
    // Progress
    N_("Bild %1 von %2"),
    // CountingColours
    N_("Farben: Bild %1 von %2"),
    // Interrupted
    N_("abgebrochen; keine Datei wurde geschrieben"),
    // BadSlow
    N_("--slow nimmt 1, 2, 5 oder 10 (die Zeitlupe 1:K): »%1«"),
};

// Compares the counts only: BadSlow is 26, so there must be 27 texts. The order has to be kept by
// hand, because two swapped entries still compile and would show the wrong message. An enumerator
// added behind BadSlow has to replace it here, together with its text at the end of the table.
static_assert(std::size(kTexts) == static_cast<std::size_t>(Message::BadSlow) + 1);

} // namespace

// The result is both put into use and returned, so a caller that needs just the effect can ignore
// the return value.
std::string UseLanguageFromEnvironment()
{
    // English stands last: it is the tool's language wherever the locale
    // asks for one without a catalogue, German only where it asks for German.
    std::vector<std::string> requested =
        core::language::FromEnvironment([](const char* name) { return std::getenv(name); });
    // Appended after the user's own wishes, so it does not displace any of them. If the locale
    // already asked for English, it merely appears twice.
    requested.emplace_back("en");
    const std::string folder = core::language::CatalogueFolder();
    // The test looks in the same folder that Use gets below, so the choice and the loading refer
    // to the same set of catalogues.
    const std::string language = core::language::Choose(
        requested, [&](const std::string& l) { return core::language::HasCatalogue(folder, l); });
    core::language::Use(language, folder);
    return language;
}

// The message is used as an index without a check, so it must be one of the enumerators. For
// example, OutOfRange with "--speed", "0", "0.9" and "1.5" reads in German "--speed muss zwischen
// 0 und 0,9 liegen: 1.5": the limits use # and get the comma, while the user's own input uses %
// and stays as typed.
std::string Text(Message message, const std::vector<std::string>& args)
{
    // Held as a view, like the decimal point below, so the characters behind both must stay valid
    // until FillPlaces has returned.
    const std::string_view pattern = core::text::Tr(kTexts[static_cast<std::size_t>(message)]);
    const std::string_view point = core::text::Tr(core::text::kDecimalPoint);
    // %N puts the argument in as it is, #N with its points as the language's
    // decimal separator; a place without an argument is left out.
    return core::text::FillPlaces(pattern, "%#", [&](char mark, std::size_t index) -> std::optional<std::string> {
        // A copy, since the loop below edits it in place and args is constant. The index counts
        // from 0, so %1 takes args[0]; one past the end gives an empty string, not an access
        // outside the vector.
        std::string arg = index < args.size() ? args[index] : "";
        // The search resumes behind the separator just inserted. Where the language's separator is
        // itself a point, starting again at the same position would find it forever. With a comma,
        // "0.9" has its point at 1, becomes "0,9", and the search goes on from 2 and ends.
        if (mark == '#')
            for (std::size_t at = arg.find('.'); at != std::string::npos; at = arg.find('.', at + point.size()))
                arg.replace(at, 1, point);
        return arg;
    });
}

} // namespace exporter
