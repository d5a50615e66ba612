#!/usr/bin/env bash
# What a first ./run.sh asks of a machine: the [program] group of
# debian-packages.txt holds nothing only the tests or the web edition need,
# and the program configures with GoogleTest and Google Benchmark out of
# sight.
#
#   first_run_test.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=${1:?usage: first_run_test.sh SOURCE_DIR SCRATCH_DIR}
scratch=${2:?usage: first_run_test.sh SOURCE_DIR SCRATCH_DIR}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$source_dir/tools/setup.sh"

# Every package line lies in a group.
first=$(grep -v '^[[:space:]]*\(#\|$\)' "$source_dir/debian-packages.txt" | head -n 1)
[[ $first == \[*\] ]] || fail "a package before the first [group]: $first"

program=$(morvalis_packages program)
for needed in qt6-base-dev libfreetype-dev libfontconfig-dev libpng-dev libgif-dev fonts-dejavu-core cmake; do
    grep -qx "$needed" <<<"$program" || fail "[program] lacks $needed"
done
for heavy in libgtest-dev libbenchmark-dev chromium emscripten clang valgrind lintian xvfb; do
    ! grep -qx "$heavy" <<<"$program" || fail "[program] holds $heavy, which only the tests or the web need"
done
web=$(morvalis_packages web)
grep -qx emscripten <<<"$web" || fail "[web] lacks emscripten"
all=$(morvalis_packages)
for package in $program $web libgtest-dev chromium; do
    grep -qx "$package" <<<"$all" || fail "all groups together lack $package"
done

# The program's build, as ./run.sh configures it, finds no test library.
rm -rf "$scratch"
cmake -S "$source_dir" -B "$scratch" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch.log" 2>&1 || { cat "$scratch.log" >&2; fail "configure"; }
rm -rf "$scratch" "$scratch.log"
echo "PASS: the first run's packages and configuration need no test tools"
