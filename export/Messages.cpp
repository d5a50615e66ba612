#include "Messages.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace exporter {

namespace {

struct Entry {
    const char* english;
    const char* german;
};

// Indexed by Message.
const Entry kTexts[] = {
    // Help
    {R"(Usage: morvalis-export [OPTION]... OUTPUT

Draws Morvalis's light-clock picture to a file, pixel for pixel as the window
shows it: a picture as PNG, or with --to an animation as animated GIF
(OUTPUT ends in .gif) or as numbered PNG pictures (OUTPUT ends in .png:
OUTPUT-0000.png, OUTPUT-0001.png, ...).

  -s, --speed=V        speed of the moving clock in units of c, 0 to 0.9
                       (default 0.3)
  -t, --time=T         scene time of the picture (default 0)
      --from=T         scene time of an animation's first frame (default 0)
      --to=T           scene time of its last frame (makes an animation)
  -i, --interval=T     time between frames of an animation (default 40 ms
                       for GIF, 20 ms for PNG pictures; at least 20 ms for
                       GIF)
  -W, --width=PX       picture width in pixels at scale 1 (default 1008)
  -H, --height=PX      picture height in pixels at scale 1 (default 615)
      --scale=K        scale from 1 to 8 (default 1); the file is
                       width x K by height x K pixels, rounded up
      --separator=C    decimal separator of the time difference (default:
                       the decimal point of the locale's LC_NUMERIC)
  -f, --force          replace existing files
  -q, --quiet          no progress line
  -h, --help           show this help and exit
  -V, --version        show the version and exit

Times are whole milliseconds: a bare number is milliseconds (--to=5 is 5 ms,
a single frame), or give the unit: --to=5s, --to=5000ms, --to=2.5s.
Numbers may be written with a decimal point or comma. An animation starts
with the scene time at --from and restarts it like the window whenever the
moving clock has left the picture. The default size is the window's picture.
A GIF stores each frame after the first as the rectangle around what changed.
Its palette is the 255 colours drawn most often in the animation; every other
colour is drawn in the nearest of them, or, when that is more than 48 off in
red, green or blue, kept exactly in a palette of its frame's own.

Exit status: 0 if the file was written, 1 if a file could not be written or
exists already, 2 for a bad command line, 130 if interrupted (no file is then
written).

Example:
  morvalis-export --speed=0.6 --time=2500 clocks.png
  morvalis-export --speed=0.8 --from=0 --to=4000 clocks.gif
)",
     R"(Aufruf: morvalis-export [OPTION]... AUSGABE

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
)"},
    // TryHelp
    {"Try 'morvalis-export --help' for more information.", "Mehr dazu mit »morvalis-export --help«."},
    // UnknownOption
    {"unknown option '%1'", "unbekannte Option »%1«"},
    // MissingValue
    {"option '%1' needs a value", "Option »%1« braucht einen Wert"},
    // UnexpectedValue
    {"option '%1' takes no value", "Option »%1« nimmt keinen Wert"},
    // NotANumber
    {"%1: '%2' is not a number", "%1: »%2« ist keine Zahl"},
    // Negative
    {"%1 must not be negative: %2", "%1 darf nicht negativ sein: %2"},
    // OutOfRange
    {"%1 must lie between #2 and #3: %4", "%1 muss zwischen #2 und #3 liegen: %4"},
    // WholeMilliseconds
    {"%1 must be whole milliseconds: %2", "%1 muss ganze Millisekunden angeben: %2"},
    // MissingOutput
    {"no output file given", "keine Ausgabedatei angegeben"},
    // ExtraOutput
    {"more than one output file given: '%1'", "mehr als eine Ausgabedatei angegeben: »%1«"},
    // UnknownFormat
    {"'%1': the output file's name must end in .png or .gif", "»%1«: der Name der Ausgabedatei muss auf .png oder .gif enden"},
    // TimeAndSpan
    {"--time cannot be combined with --from or --to", "--time geht nicht zusammen mit --from oder --to"},
    // FromWithoutTo
    {"--from needs --to", "--from braucht --to"},
    // SpanReversed
    {"--to (%1) lies before --from (%2)", "--to (%1) liegt vor --from (%2)"},
    // DeviceTooLarge
    {"the picture would be %1 x %2 pixels; each side may have at most %3",
     "das Bild hätte %1 x %2 Pixel; jede Seite darf höchstens %3 haben"},
    // TooManyFrames
    {"the animation would have %1 frames of %2 x %3 pixels; at most %4 frames and %5 pixels in all",
     "die Animation hätte %1 Bilder mit %2 x %3 Pixeln; höchstens %4 Bilder und %5 Pixel insgesamt"},
    // BadSeparator
    {"--separator takes one character: '%1'", "--separator nimmt ein Zeichen: »%1«"},
    // GifInterval
    {"a GIF's frame interval must be at least 20 ms, since players show shorter delays slower: %1",
     "das Bildintervall eines GIF muss mindestens 20 ms sein, weil Abspieler kürzere langsamer zeigen: %1"},
    // Exists
    {"'%1' exists already; --force replaces it", "»%1« gibt es schon; --force ersetzt sie"},
    // IsFolder
    {"'%1' is a folder", "»%1« ist ein Ordner"},
    // CannotWrite
    {"cannot write '%1': %2", "kann »%1« nicht schreiben: %2"},
    // Progress
    {"frame %1 of %2", "Bild %1 von %2"},
    // CountingColours
    {"colours: frame %1 of %2", "Farben: Bild %1 von %2"},
    // Interrupted
    {"interrupted; no file was written", "abgebrochen; keine Datei wurde geschrieben"},
};

static_assert(std::size(kTexts) == static_cast<std::size_t>(Message::Interrupted) + 1);

} // namespace

Language LanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("de") ? Language::German : Language::English;
    }
    return Language::English;
}

std::string Text(Language language, Message message, const std::vector<std::string>& args)
{
    const Entry& entry = kTexts[static_cast<std::size_t>(message)];
    const std::string_view pattern = language == Language::German ? entry.german : entry.english;
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if ((pattern[i] == '%' || pattern[i] == '#') && next >= '1' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '1');
            std::string arg = index < args.size() ? args[index] : "";
            if (pattern[i] == '#' && language == Language::German)
                std::replace(arg.begin(), arg.end(), '.', ',');
            out += arg;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace exporter
