#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder, and
# checks its name, fields and contents, and that lintian finds no error.
#
#   deb_test.sh BUILD_DIR VERSION
set -euo pipefail

build=${1:?usage: deb_test.sh BUILD_DIR VERSION}
version=${2:?usage: deb_test.sh BUILD_DIR VERSION}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack"; }
deb=$out/morvalis_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = science ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
# dpkg-shlibdeps found the libraries the programs link.
for lib in libqt6widgets6 libgif7 libpng16-16 libfreetype6 libfontconfig1 fonts-dejavu-core; do
    grep -q "$lib" <<<"$(field Depends)" || fail "Depends lacks $lib: $(field Depends)"
done
[ "$(field Description | wc -l)" -gt 3 ] || fail "no long description"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/morvalis ./usr/bin/morvalis-export ./usr/share/applications/io.github.morvalis.Morvalis.desktop \
    ./usr/share/metainfo/io.github.morvalis.Morvalis.metainfo.xml ./usr/share/man/man1/morvalis.1.gz \
    ./usr/share/icons/hicolor/48x48/apps/io.github.morvalis.Morvalis.png ./usr/share/doc/morvalis/copyright \
    ./usr/share/locale/en/LC_MESSAGES/morvalis.mo; do
    grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done

# The licence a school can rely on, where Debian and software centres look.
file_in_deb() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "$1"; }
grep -qx 'License: Expat' <<<"$(file_in_deb ./usr/share/doc/morvalis/copyright)" || fail "copyright names no MIT (Expat) licence"
grep -q '<project_license>MIT</project_license>' <<<"$(file_in_deb ./usr/share/metainfo/io.github.morvalis.Morvalis.metainfo.xml)" \
    || fail "the AppStream metadata names no MIT licence"

# Errors fail, and so do the notes on missing hardening (bindnow, fortify,
# stack protector, PIE, RELRO); other warnings and notes are printed for the
# record.
status=0
report=$(lintian --info --fail-on error "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" = 0 ] || fail "lintian reports errors"
! grep -q 'hardening-' <<<"$report" || fail "lintian finds the programs unhardened"
echo "PASS: $(basename "$deb") builds and lintian finds no errors"
