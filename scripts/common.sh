# Shared by the play and test scripts: the packages the game needs, and how to get them.

# To build and run the game.
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev fonts-wine fonts-liberation2 fonts-comic-neue)
# To run every test, besides the above.
test_packages=(googletest libgtest-dev xvfb xauth xdotool x11-utils imagemagick)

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
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds one build directory: configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
    cmake --build "$root/$dir" --parallel
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
