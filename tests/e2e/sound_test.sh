#!/usr/bin/env bash
# End-to-end test of the clocks' clicks: the real program plays into a
# private PulseAudio server whose only sink is a null sink; 10 s of that
# sink's output at speed 0,9 with the sound switched on by Alt+T are split
# by pitch into the two clocks. The resting clock ticks every 1.000 s, the
# moving one every 2.294 s; across the drift restart (at about 6.2 s) both
# begin again from the restart, with no stray click.
#
# A recording during which the program's stream ran dry (the server says so
# in its log) is taken again, up to three times: a machine that stalls the
# program for longer than its buffer holds makes the server fill in silence
# and rewind its sink, which the sink's monitor does not undo, so what was
# recorded after that is shifted or lost although the program placed its
# clicks right.
#
#   sound_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: sound_test.sh path/to/morvalis}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e_lib.sh"
for tool in pulseaudio parec pactl python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# The server's runtime folder, socket and state are ours alone; it loads
# nothing but the null sink and the socket the program reaches it by.
export XDG_RUNTIME_DIR="$work/pulse-runtime" PULSE_RUNTIME_PATH="$work/pulse-runtime/pulse"
export PULSE_STATE_PATH="$work/pulse-state" PULSE_CONFIG_PATH="$work/pulse-config" HOME="$work"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$PULSE_CONFIG_PATH"
export PULSE_SERVER="unix:$work/pulse.socket"
pulseaudio --daemonize=no -n --use-pid-file=no --exit-idle-time=-1 --disallow-module-loading=no \
    --log-target=stderr --log-level=debug \
    --load="module-null-sink sink_name=clicks rate=48000 channels=1" \
    --load="module-native-protocol-unix socket=$work/pulse.socket auth-anonymous=1" \
    2>"$work/pulse.log" &
pulse_pid=$!
trap '[ -n "${rec_pid:-}" ] && kill "$rec_pid" 2>/dev/null; kill "$pulse_pid" 2>/dev/null; e2e_cleanup' EXIT
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$pulse_pid" 2>/dev/null || { cat "$work/pulse.log" >&2; fail "pulseaudio did not start"; }
    sleep 0.1
done
pactl info >/dev/null 2>&1 || fail "pulseaudio did not answer"

e2e_start "$app"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# Speed 0,9, typed into the field (Alt+G) and confirmed by leaving it.
xdotool key --clearmodifiers alt+g
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 60 "0.9"
xdotool key --clearmodifiers Tab
# Sound on; the clocks start (Alt+U) once the program's stream plays (a
# new stream can take a second or more to start) and the recording runs.
xdotool key --clearmodifiers alt+t
for _ in $(seq 100); do
    pactl list sink-inputs 2>/dev/null | grep -q 'Corked: no' && break
    sleep 0.1
done
pactl list sink-inputs | grep -q 'Corked: no' || { cat "$work/app.log" >&2; fail "the program opened no playing stream after Alt+T"; }
sleep 1
# Each recording starts the clocks (Alt+U) and stops them again at its end.
for attempt in 1 2 3; do
    logged=$(wc -l <"$work/pulse.log")
    parec -d clicks.monitor --rate=48000 --channels=1 --format=s16le --raw --latency-msec=250 >"$work/clicks.raw" &
    rec_pid=$!
    sleep 0.3
    xdotool key --clearmodifiers alt+u
    sleep 10.3
    kill "$rec_pid"
    wait "$rec_pid" 2>/dev/null || true
    rec_pid=""
    xdotool key --clearmodifiers alt+u
    dry=$(tail -n "+$((logged + 1))" "$work/pulse.log" | grep -ci "underrun of '" || true)
    [ "$dry" -eq 0 ] && break
    echo "recording $attempt of 3: the program's stream ran dry ($dry times); recording again"
done
[ "$dry" -eq 0 ] || fail "the program's stream ran dry during each of 3 recordings"

kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the program exited"; }
python3 "$here/sound_check.py" "$work/clicks.raw" || { cat "$work/app.log" >&2; fail "the clicks are off"; }
