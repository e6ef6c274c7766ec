# shellcheck shell=bash
# Shared by the play and test scripts: the packages the game needs, and how to get them.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The Debian packages to build and run the game (build.txt), and those that the
# tests need besides (test*.txt), one a line.
read_packages() {
    local file
    for file in "$@"; do
        grep -v -e '^#' -e '^[[:space:]]*$' "$file"
    done
}
# shellcheck disable=SC2034 # read by the scripts that source this one
mapfile -t build_packages < <(read_packages "$root/scripts/packages/build.txt")
# shellcheck disable=SC2034
mapfile -t test_packages < <(read_packages "$root"/scripts/packages/test*.txt)

# Installs whichever of the named Debian packages are missing.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds one build directory: configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
    cmake --build "$root/$dir" --parallel
}

# Configures and builds the page and its WebAssembly module with Debian's
# emscripten: configure_and_build_web DIR [cmake options...]
configure_and_build_web() {
    local web_packages
    mapfile -t web_packages < <(read_packages "$root/scripts/packages/web.txt")
    ensure_packages "${web_packages[@]}"
    # The machine's node must find Debian's JavaScript modules for emscripten's optimiser.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    configure_and_build "$@" -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
}
