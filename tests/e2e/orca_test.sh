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

# Seconds of running clocks over which the utterances are counted, and the
# most Orca may speak in them.
readonly span=20 most=5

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

readonly description="^Zeit [0-9,]+ Sekunden?\. Dilatationsfaktor 1,068\. Zeitdifferenz [0-9,]+\. Ruhende Uhr [0-9]+, bewegte Uhr [0-9]+\.$"
press Tab "Tab onto the picture" "^Zwei Lichtuhren image" "$description"
picture_from=$step_from
press space "Space on the picture" "$description"
# The ticks: Alt+T is told as the new state (with or without a sound device).
press alt+t "Alt+T" "^Ton an"
press alt+t "Alt+T again" "^Ton aus$"
# Read once when it took the focus, once for Space: its own repaint for
# the focus frame is not told again.
read_times=$(spoken "$picture_from" | grep -Ec -- "$description" || true)
[ "$read_times" = 2 ] || { spoken "$picture_from" >&2; fail "the picture's description was read $read_times times, want 2"; }

# The button takes the focus and is pressed a moment later: Orca may read it
# before or after its caption changes, and then tells the new caption.
press alt+u "Alt+U" "^Uhren (starten|anhalten) push button" "^Uhren anhalten$"
press shift+Tab "back onto the running picture" "^Zwei Lichtuhren image" "$description"

# The clocks run: Orca tells the picture now and then, not with every frame.
# (A span of time is what is measured here, so this waits it out.)
from=$(mark)
sleep "$span"
utterances=$(spoken "$from" | wc -l)
spoken "$from" | sed 's/^/    /'
[ "$utterances" -le "$most" ] || fail "Orca spoke $utterances times in $span s of animation, want at most $most"
[ "$utterances" -ge 2 ] || fail "Orca spoke $utterances times in $span s of animation: the picture went silent"

press F1 "F1" "^Hilfe zu Morvalis frame" "^Morvalis – Zeitdilatation"
press alt+Down "Alt+Down in the help" "^Was ist eine Lichtuhr\?$"
kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: Orca names the field, its value, the picture and the help; $utterances utterances in $span s of animation"
