#!/usr/bin/env bash
# End-to-end test with a screen reader: Orca itself, on a private Xvfb
# display with a window manager, its own session bus and accessibility bus,
# and the real program, driven by keys as a blind user drives it. What Orca
# would speak is read from its debug log (the SPEECH OUTPUT lines); no
# speech synthesizer is needed or started.
#
#   orca_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: orca_test.sh path/to/morvalis}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
command -v orca >/dev/null || fail "orca is not installed (package orca)"

# Seconds of running clocks over which the announcements are measured.
readonly span=30

e2e_start_xvfb
e2e_start_openbox
# Orca's settings, caches and runtime files stay in the scratch folder; the
# settings live in memory. A speech server is not started (SPEECHD_CMD
# refuses), so Orca only logs what it would say.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory SPEECHD_CMD=/bin/false
e2e_start_buses

# Orca writes its debug log through a buffer, unless the log is a terminal:
# `script` gives it one and copies every line to the file as it comes.
readonly log=$work/orca.log
command -v script >/dev/null || fail "script is not installed (package bsdutils)"
# Orca refuses to start beside another Orca of the same user.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    fail "another Orca of this user is running (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' ')); this test needs its own"
fi
script -qfec "exec orca --disable braille --user-prefs '$work/orca-prefs' --debug-file /dev/stdout" "$log" \
    >"$work/orca.out" 2>&1 &
orca_pid=$!
stop_orca() {
    # Orca itself is the child of `script`. It takes a moment to shut down,
    # and the next Orca would refuse to start beside it.
    local orca
    orca=$(pgrep -P "$orca_pid" || true)
    kill $orca "$orca_pid" 2>/dev/null || true
    for _ in $(seq 50); do
        [ -n "$orca" ] && kill -0 $orca 2>/dev/null || break
        sleep 0.1
    done
    [ -z "$orca" ] || kill -KILL $orca 2>/dev/null || true
    e2e_cleanup
}
trap stop_orca EXIT

# spoken [FROM]: what Orca has said since log line FROM, one utterance a line.
# Orca logs "SPEECH OUTPUT: 'text'", then maybe a voice, then the voice's
# settings ({...} or None).
spoken() {
    tail -n "+${1:-1}" "$log" 2>/dev/null | tr -d '\r' \
        | sed -En "s/^.* - SPEECH OUTPUT: '(.*)'( voice=[a-z]+)? *(\{.*\}|None)$/\1/p"
}
# mark: the log line from which the next step's speech is read.
mark() {
    wc -l <"$log"
}
# await_speech WHAT FROM PATTERN...: waits up to $patience seconds until Orca
# has said something matching each (extended) PATTERN since line FROM.
patience=15
await_speech() {
    local what=$1 from=$2 pattern missing
    shift 2
    for _ in $(seq $((patience * 10))); do
        missing=""
        for pattern in "$@"; do
            spoken "$from" | grep -Eq -- "$pattern" || { missing=$pattern; break; }
        done
        [ -z "$missing" ] && return 0
        kill -0 "$orca_pid" 2>/dev/null || { cat "$work/orca.out" >&2; fail "Orca exited"; }
        sleep 0.1
    done
    echo "Orca said:" >&2
    spoken "$from" | sed 's/^/    /' >&2
    fail "$what: nothing matching /$missing/"
}
# press KEY WHAT PATTERN...: the key, then what Orca must say to it.
press() {
    local key=$1 what=$2 from
    shift 2
    from=$(mark)
    xdotool key "$key"
    await_speech "$what" "$from" "$@"
    step_from=$from
}

# Orca takes a while to start on a busy machine.
patience=40 await_speech "Orca did not start" 1 "^Screen reader on"
# A German desktop: the field shows "0,30". The window manager activates
# the new window, and Orca reads where the focus is.
from=$(mark)
e2e_launch env LANG=de_DE.UTF-8 "$app"
await_speech "the window's focus" "$from" "^Morvalis frame" "^Uhren starten push button"

press Tab "Tab into the field" "^Geschwindigkeit der oberen Uhr in c +0,30 spin button"
press Up "Up in the field" "^0,35$"

# The description says what its numbers count.
readonly description="^Zeit [0-9,]+ Sekunden?\. Dilatationsfaktor 1,068: so viel langsamer geht die bewegte Uhr\. Zeitdifferenz [0-9,]+ Fünfzigstelsekunden: um [0-9,]+ Sekunden? geht die bewegte Uhr nach\. Zifferblätter in Fünfzigstelsekunden: ruhende Uhr [0-9]+, bewegte Uhr [0-9]+\.$"
stopped_at() { # the description of a picture standing at TIME (as "2,5")
    echo "^Zeit $1 Sekunden?\. Dilatationsfaktor"
}
press Tab "Tab onto the picture" "^Zwei Lichtuhren image" "$description"
picture_from=$step_from
press space "Space on the picture" "$description"
# The clicks: Alt+T is told as the new state (with or without a sound device).
press alt+t "Alt+T" "^Ton an"
press alt+t "Alt+T again" "^Ton aus$"
# Read once when it took the focus, once for Space: its own repaint for
# the focus frame is not told again.
read_times=$(spoken "$picture_from" | grep -Ec -- "$description" || true)
[ "$read_times" = 2 ] || { spoken "$picture_from" >&2; fail "the picture's description was read $read_times times, want 2"; }

# Never started, the picture stands at 0 however long it has been shown,
# and a focus change (a repaint of its focus frame) does not set it going.
sleep 3
press shift+Tab "back into the field" "^Geschwindigkeit der oberen Uhr in c"
press Tab "onto the never-started picture" "^Zwei Lichtuhren image" "$(stopped_at 0)"
# Alt+W: which frame the picture is seen from, told both ways.
press alt+w "Alt+W" "^Gesehen von Uhr A: Uhr B bewegt sich nach links, Uhr A ruht\."
press alt+w "Alt+W again" "^Gesehen von Uhr B: Uhr A bewegt sich nach rechts, Uhr B ruht\."

# The picture's menu from the keyboard, told at every opening.
press shift+F10 "Shift+F10 on the picture" "^Bild kopieren"
# Escape closes it; Orca may or may not say where the focus went back to.
xdotool key Escape
sleep 1
press Menu "the Menu key on the picture, a second opening" "^Bild kopieren"
press Down "Down to Präsentation" "^Präsentation"
press Down "Down to Ton" "^Ton"
# Toggled from the menu, it is confirmed as Alt+T confirms it.
press Return "Ton from the menu" "^Ton an"
press shift+F10 "Shift+F10, a third opening" "^Bild kopieren"
press Down "Down to Präsentation, a third time" "^Präsentation"
press Down "Down to Ton, now on" "^Ton checked"
press Return "Ton off from the menu" "^Ton aus"
sleep 1
# The light-clock triangle: Alt+D and the menu's entry are told as the new
# state, and the entry as checked while it is on.
press alt+d "Alt+D" "^Dreieck an$"
press alt+d "Alt+D again" "^Dreieck aus$"
press shift+F10 "Shift+F10, a fourth opening" "^Bild kopieren"
press Up "Up to Dreieck" "^Dreieck"
press Return "Dreieck from the menu" "^Dreieck an$"
press shift+F10 "Shift+F10, a fifth opening" "^Bild kopieren"
press Up "Up to Dreieck, now on" "^Dreieck checked"
press Return "Dreieck off from the menu" "^Dreieck aus$"
sleep 1
# Actions that show nothing a reader sees are confirmed.
press ctrl+plus "Ctrl+Plus" "^Vergrößerung 125 %$"
press ctrl+0 "Ctrl+0" "^Vergrößerung 100 %$"
press ctrl+minus "Ctrl+Minus at 100 %" "^Vergrößerung bleibt 100 %$"
press F11 "F11" "^Präsentation an$"
press F11 "F11 again" "^Präsentation aus$"

# Alt+U: the button is read with its new caption, never the old one first.
press alt+u "Alt+U" "^Uhren anhalten( push button)?\.?$"
spoken "$step_from" | grep -q '^Uhren starten' && { spoken "$step_from" >&2; fail "Alt+U read the old caption"; }
press shift+Tab "back onto the running picture" "^Zwei Lichtuhren image" "$description"

# The clocks run: Orca is told brief news now and then, each short enough to
# be heard out before the next, and none while the description read with
# the focus is being spoken. (A span of time is what is measured here, so
# this waits it out.) Each utterance is spoken by espeak-ng, German at 175
# words a minute as Orca's default voice speaks, into a WAV file to measure
# it; the log's timestamps tell how far apart they came.
command -v espeak-ng >/dev/null || fail "espeak-ng is not installed (package espeak-ng)"
from=$step_from
# The description takes about 22 s to speak; then the span of news.
sleep $((span + 25))
tail -n "+$from" "$log" | tr -d '\r' >"$work/running.log"
python3 - "$work/running.log" "$work" "$span" <<'PY' || fail "the running announcements are not brief and paced"
import datetime, re, subprocess, sys, wave
log, work, span = sys.argv[1], sys.argv[2], int(sys.argv[3])
said = []
for line in open(log, encoding="utf-8", errors="replace"):
    m = re.match(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'( voice=[a-z]+)? *(\{.*\}|None)$", line)
    if m:
        said.append((datetime.datetime.strptime(m.group(1), "%H:%M:%S.%f"), m.group(2)))
def spoken(i, text):
    wav = f"{work}/said-{i}.wav"
    subprocess.run(["espeak-ng", "-v", "de", "-s", "175", "-w", wav, text], check=True)
    with wave.open(wav) as w:
        return w.getnframes() / w.getframerate()
bad = []
# What the focus read: the picture's name and its description.
described = [i for i, (_, text) in enumerate(said) if "Dilatationsfaktor" in text and ":" in text]
if not described:
    sys.exit("the description was not read with the focus")
start = described[0]
read_at, description = said[start]
read_for = spoken("description", description)
print(f"    {read_for:4.2f} s spoken: the description read with the focus")
said = said[start + 1:]
brief = re.compile(r"^((Neustart\. )?Zeit \d+ (Sekunden?|Minuten|Stunden)|Rückstand -?[\d,]+ Sekunden?)\.$")
if said and (said[0][0] - read_at).total_seconds() < read_for - 0.5:
    bad.append(f"{said[0][1]!r} came {(said[0][0] - read_at).total_seconds():.2f} s after the description, "
               f"which takes {read_for:.2f} s to speak")
for i, (when, text) in enumerate(said):
    seconds = spoken(i, text)
    gap = (when - said[i - 1][0]).total_seconds() if i else None
    print(f"    {seconds:4.2f} s spoken" + (f", {gap:4.2f} s after the last" if gap is not None else "") + f": {text}")
    if not brief.match(text):
        bad.append(f"not brief news: {text!r}")
    if seconds > 4.0:
        bad.append(f"{seconds:.2f} s to speak: {text!r}")
    if gap is not None and gap < 4.0:
        bad.append(f"only {gap:.2f} s after the one before: {text!r}")
if len(said) < span // 5:
    bad.append(f"only {len(said)} announcements in {span} s after the description: the picture went silent")
for b in bad:
    print("FAIL: " + b, file=sys.stderr)
sys.exit(1 if bad else 0)
PY
utterances=$(spoken "$from" | wc -l)

# Stopped, the picture stands at the time it showed: read after a focus
# change seconds later, it says that time.
press alt+u "Alt+U stops" "^Uhren starten( push button)?\.?$"
press shift+Tab "onto the stopped picture" "^Zwei Lichtuhren image" "^Zeit [0-9,]+ Sekunden?\. "
stopped_time=$(spoken "$step_from" | sed -En 's/^Zeit ([0-9,]+) Sekunden?\. .*/\1/p' | tail -n 1)
sleep 4
press shift+Tab "away from the stopped picture" "^Geschwindigkeit der oberen Uhr in c"
press Tab "back onto the stopped picture" "^Zwei Lichtuhren image" "$(stopped_at "$stopped_time")"

# Stepping the stopped picture and slow motion: each step and each change of
# rate is told briefly.
press Right "Right on the stopped picture" "^[0-9]+(,[0-9]+)? s(; .*)?$"
press shift+Right "Shift+Right on the stopped picture" "^[0-9]+(,[0-9]+)? s; .*(reflektiert|Ende erreicht)$"
press alt+z "Alt+Z" "^Zeitlupe 1:5$"
press alt+z "Alt+Z again" "^Zeitlupe aus$"

# The title whole, not cut at a line wrap (its blanks are unbreakable).
press F1 "F1" "^Hilfe zu Morvalis frame" "^Morvalis.+Zeitdilatation.+mit.+Lichtuhren"
press alt+Down "Alt+Down in the help" "^Was ist eine Lichtuhr\?$"
kill -0 "$app_pid" 2>/dev/null || fail "the program exited"

# An English desktop, whose locale need not be installed: the same controls
# speak English names, and the field writes a decimal point.
e2e_stop_app
from=$(mark)
e2e_launch env LANG=en_US.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$app"
await_speech "the English window's focus" "$from" "^Morvalis frame" "^Start clocks push button"
press Tab "Tab into the English field" "^Speed of the upper clock in c +0\.30 spin button"
press Up "Up in the English field" "^0\.35$"
press Tab "Tab onto the English picture" "^Two light clocks image" \
    "^Time [0-9.]+ seconds?\. Dilation factor 1\.068: the moving clock runs that much slower\. Time difference [0-9.]+ fiftieths of a second: the moving clock is [0-9.]+ seconds? behind\. Dials in fiftieths of a second: clock at rest [0-9]+, moving clock [0-9]+\.$"
press F1 "F1 in English" "^Morvalis help frame" "^Morvalis.+Time.+dilation.+with.+light.+clocks"
kill -0 "$app_pid" 2>/dev/null || fail "the English program exited"
echo "PASS: Orca names the field, its value, the picture, its menu and the help, in German and English; confirms zoom, presentation, steps and slow motion; $utterances brief announcements in $span s of animation; a stopped picture keeps its time ($stopped_time s)"
