#!/usr/bin/env bash
# Installs Morvalis with DESTDIR into a scratch root and runs what was
# installed: the program starts under a private Xvfb and draws its first
# picture, and the installed exporter writes that very picture, pixel for
# pixel.
#
#   install_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: install_test.sh BUILD_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly picture_w=1008 picture_h=615
# The window shows its first frame a few hundred ms after it set its start
# tick at most; the exporter draws every millisecond up to this.
readonly search_ms=1500

source "$here/../e2e/e2e_lib.sh"

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install"; }
for file in bin/morvalis bin/morvalis-export share/applications/io.github.morvalis.Morvalis.desktop \
    share/metainfo/io.github.morvalis.Morvalis.metainfo.xml share/man/man1/morvalis.1.gz \
    share/man/man1/morvalis-export.1.gz share/icons/hicolor/scalable/apps/io.github.morvalis.Morvalis.svg \
    share/icons/hicolor/16x16/apps/io.github.morvalis.Morvalis.png \
    share/icons/hicolor/256x256/apps/io.github.morvalis.Morvalis.png share/locale/en/LC_MESSAGES/morvalis.mo; do
    [ -f "$root/usr/$file" ] || fail "not installed: /usr/$file"
done

# Both programs take the decimal separator from the same locale, and speak
# English from the installed catalogue beside them: the pictures carry its
# captions.
export LC_ALL=C.UTF-8 LANGUAGE=en
e2e_start "$root/usr/bin/morvalis"

# The first frame has arrived once the picture has dark pixels; two equal
# screenshots in a row make sure none was caught half-drawn.
crop="${picture_w}x${picture_h}+${left}+${top}"
previous=""
for _ in $(seq 60); do
    shot shot
    convert "$work/shot.png" -crop "$crop" +repage -depth 8 "rgb:$work/window.rgb"
    if [ "$(darkest shot 0 0 "$picture_w" "$picture_h")" -lt 100 ]; then
        sum=$(md5sum <"$work/window.rgb")
        [ "$sum" = "$previous" ] && break
        previous=$sum
    fi
    sleep 0.2
done
[ -n "$previous" ] || fail "the installed program drew no picture"
echo "installed program drew its picture"

# Widening spans of scene time, since the first frame usually comes within
# a few ms.
t=""
for span in "0 49" "50 299" "300 $search_ms"; do
    read -r from to <<<"$span"
    rm -rf "$work/frames" && mkdir "$work/frames"
    "$root/usr/bin/morvalis-export" --quiet --from="$from" --to="$to" --interval=1 "$work/frames/f.png"
    if index=$(python3 "$here/match_frame.py" "$work/window.rgb" "$picture_w" "$picture_h" "$work"/frames/f-*.png 2>"$work/match.log"); then
        t=$((from + index))
        break
    fi
done
[ -n "$t" ] || { cat "$work/match.log" >&2; fail "no exported picture from 0 to $search_ms ms equals the window's"; }

# And the single picture at that scene time, as a user would ask for it.
"$root/usr/bin/morvalis-export" --time="$t" "$work/picture.png"
python3 "$here/match_frame.py" "$work/window.rgb" "$picture_w" "$picture_h" "$work/picture.png" >/dev/null \
    || fail "--time=$t differs from the window's picture"
echo "PASS: the installed exporter's picture at t = $t ms equals the window's"
