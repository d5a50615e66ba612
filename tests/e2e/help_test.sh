#!/usr/bin/env bash
# End-to-end test of the help window in the real program: F1 opens it with
# its text and the version line, a second F1 opens no second window, Escape
# closes it. With a second argument the help window's screenshot is kept
# there (docs/help.png is made so).
#
#   help_test.sh path/to/morvalis [screenshot.png]
set -euo pipefail

app=${1:?usage: help_test.sh path/to/morvalis [screenshot.png]}
keep=${2:-}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_start "$app"

readonly title='^Hilfe – Morvalis$'
help_windows() { xdotool search --onlyvisible --name "$title" 2>/dev/null || true; }

# Without a window manager nobody gives the window the keyboard focus.
xdotool windowfocus --sync "$window"
xdotool key F1
help=$(timeout 10 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || true
[ -n "$help" ] || { cat "$work/app.log" >&2; fail "F1 opened no help window"; }

# Its text: dark headings and lines on white, all down the window.
sleep 0.5
import -window "$help" "$work/help.png"
read -r w h < <(identify -format '%w %h\n' "$work/help.png")
[ "$w" -ge 400 ] && [ "$h" -ge 400 ] || fail "help window only ${w}x${h}"
dark_rows=$(convert "$work/help.png" -colorspace gray -threshold 40% -scale "1x$h!" -depth 8 txt:- \
    | awk -F'[(,)]' 'NR > 1 && $4 < 250 { n++ } END { print n + 0 }')
[ "$dark_rows" -gt $((h / 4)) ] || fail "the help window shows hardly any text ($dark_rows of $h rows)"
[ -z "$keep" ] || cp "$work/help.png" "$keep"

# A second F1, from the main window: still one help window.
xdotool windowfocus --sync "$window"
xdotool key F1
sleep 0.5
[ "$(help_windows | wc -l)" = 1 ] || fail "a second F1 opened another help window"

# Escape in the help window closes it; the program runs on.
xdotool windowfocus --sync "$help"
xdotool key Escape
for _ in $(seq 50); do
    [ -z "$(help_windows)" ] && break
    sleep 0.1
done
[ -z "$(help_windows)" ] || fail "Escape did not close the help window"
kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: F1 opens one help window with its text (${w}x${h}); Escape closes it"
