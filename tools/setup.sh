# Shared by run.sh, test.sh and tools/sanitize.sh: install the missing Debian
# packages of a group, then configure and build. Sourced, not executed.

morvalis_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# morvalis_packages [GROUP...]: the packages of the named groups of
# debian-packages.txt ([program], [web], [tests]), or of all groups.
morvalis_packages() {
    local line group="" want=" $* "
    while read -r line; do
        line=${line%%#*}
        line=${line//[[:space:]]/}
        [ -n "$line" ] || continue
        if [[ $line =~ ^\[(.+)\]$ ]]; then
            group=${BASH_REMATCH[1]}
        elif [ $# -eq 0 ] || [[ $want == *" $group "* ]]; then
            echo "$line"
        fi
    done < "$morvalis_root/debian-packages.txt" | sort -u
}

morvalis_missing_packages() {
    local pkg missing=()
    for pkg in $(morvalis_packages "$@"); do
        # Node.js builds from outside Debian bring their own npm, and Debian's
        # npm package conflicts with them: an npm already there will do.
        [ "$pkg" = npm ] && command -v npm >/dev/null 2>&1 && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    echo "${missing[@]}"
}

# morvalis_install_packages [GROUP...]: installs what the groups (or all)
# need and is missing.
morvalis_install_packages() {
    local missing
    missing=$(morvalis_missing_packages "$@")
    [ -n "$missing" ] || return 0
    echo "Installing missing Debian packages: $missing"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "error: these packages are missing and neither root nor sudo is available:" >&2
            echo "  $missing" >&2
            echo "Install them with your package manager, then run this command again." >&2
            return 1
        fi
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}

# morvalis_build BUILD_DIR [TARGET...] [-- extra cmake arguments...]
# Configures BUILD_DIR and builds the targets named (or all).
morvalis_build() {
    local dir=$1 targets=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        targets+=(--target "$1")
        shift
    done
    [ $# -eq 0 ] || shift
    cmake -S "$morvalis_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
