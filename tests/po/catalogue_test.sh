#!/usr/bin/env bash
# Every shipped catalogue passes msgfmt's check with nothing untranslated or
# fuzzy, and translates every text the sources have now: a text added to
# the sources without its translations fails here.
#   catalogue_test.sh SOURCE_DIR XGETTEXT_ARGS...
set -euo pipefail
root=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
mapfile -t sources < <(grep -v '^#' po/POTFILES.in)
xgettext "$@" -o "$work/now.pot" "${sources[@]}"
failed=0
for language in $(grep -v '^#' po/LINGUAS); do
    statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "po/$language.po" 2>&1)
    echo "$language: $statistics"
    if grep -qE 'fuzzy|untranslated' <<<"$statistics"; then
        echo "po/$language.po has untranslated or fuzzy texts" >&2
        failed=1
    fi
    if ! msgcmp "po/$language.po" "$work/now.pot"; then
        echo "po/$language.po lacks texts the sources have: cmake --build build --target update-po" >&2
        failed=1
    fi
done
exit $failed
