#!/usr/bin/env bash
# Builds the Debian package of the game from the build tree and checks it:
#   deb_test.sh build CPACK BUILD-DIR PACKAGE-DIR VERSION
#   deb_test.sh control|layout|lintian|starts PACKAGE-DIR VERSION SOURCE-DIR BUILD-DIR
# "build" makes PACKAGE-DIR/vantrel_VERSION_ARCH.deb; the other checks read it.
set -euo pipefail
source "$(dirname "$0")/common.sh"

mode=$1
require_tools dpkg dpkg-deb
arch=$(dpkg --print-architecture)

if [ "$mode" = build ]; then
    cpack=$2
    build=$3
    packages=$4
    version=$5
    require_tools dpkg-shlibdeps strip
    rm -rf "$packages"
    mkdir -p "$packages"
    # The strictest umask a builder may have: the package must not carry it.
    (umask 077 && "$cpack" --config "$build/CPackConfig.cmake" -B "$packages")
    built=$(find "$packages" -maxdepth 1 -name '*.deb' -printf '%f\n')
    [ "$built" = "vantrel_${version}_${arch}.deb" ] || fail "cpack made \"$built\", not vantrel_${version}_${arch}.deb"
    echo "PASS: built $packages/$built"
    exit 0
fi

packages=$2
version=$3
source_dir=$4
build_dir=$5
deb=$packages/vantrel_${version}_${arch}.deb
[ -f "$deb" ] || fail "$deb is missing: the test packaging_deb_build makes it"

# The names of a relation field, without versions or alternatives: one a line.
relation_names() {
    # shellcheck disable=SC2020 # each of ',' and '|' separates two packages
    dpkg-deb --field "$deb" "$1" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/^ +//; s/ +$//' | sed '/^$/d'
}

unpack() {
    root=$scratch/root
    dpkg-deb -x "$deb" "$root"
}

case $mode in
control)
    check_field() {
        local value
        value=$(dpkg-deb --field "$deb" "$1")
        [ "$value" = "$2" ] || fail "$1 is \"$value\", not \"$2\""
    }
    check_field Package vantrel
    check_field Version "$version"
    check_field Architecture "$arch"
    check_field Section games
    check_field Maintainer "Tolmar Soft International <games@tolmar.example>"
    check_field Homepage https://www.tolmar.example
    dpkg-deb --field "$deb" Description | sed -n 2p | grep -q . || fail "the description has no long text"

    depends=$(relation_names Depends)
    for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-liberation2 fonts-comic-neue; do
        grep -qx -- "$package" <<<"$depends" || fail "Depends lacks $package:"$'\n'"$depends"
    done
    [ "$(relation_names Recommends | sort | tr '\n' ' ')" = "fonts-wine qt6-translations-l10n qt6-wayland " ] ||
        fail "Recommends is not fonts-wine, qt6-translations-l10n and qt6-wayland"
    ;;
layout)
    require_tools file readelf zcat ar
    unpack
    app_id=example.tolmar.Vantrel
    icon_dir=usr/share/icons/hicolor
    expected=$(
        {
            echo "755 usr/games/vantrel"
            echo "644 usr/share/applications/$app_id.desktop"
            echo "644 usr/share/metainfo/$app_id.metainfo.xml"
            for size in 16 32 48 64 128 256; do
                echo "644 $icon_dir/${size}x${size}/apps/$app_id.png"
            done
            echo "644 usr/share/doc/vantrel/copyright"
            echo "644 usr/share/doc/vantrel/changelog.gz"
            echo "644 usr/share/man/man6/vantrel.6.gz"
        } | sort
    )
    actual=$(find "$root" ! -type d -printf '%m %P\n' | sort)
    [ "$actual" = "$expected" ] || fail "the package holds other files than expected:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"
    odd_dirs=$(find "$root" -type d ! -perm 755 -printf '%m %P\n')
    [ -z "$odd_dirs" ] || fail "folders not 755:"$'\n'"$odd_dirs"
    not_root=$(dpkg-deb --contents "$deb" | awk '$2 != "root/root"')
    # As recorded in the package, whatever the umask it was built under.
    odd_entries=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--)$/')
    [ -z "$odd_entries" ] || fail "entries neither 755 nor 644:"$'\n'"$odd_entries"
    odd_members=$(ar tv "$deb" | awk '$1 != "rw-r--r--"')
    [ -z "$odd_members" ] || fail "ar members not 644:"$'\n'"$odd_members"
    [ -z "$not_root" ] || fail "entries not owned by root:"$'\n'"$not_root"

    binary=$root/usr/games/vantrel
    description=$(file -b "$binary")
    [[ $description == ELF*executable* ]] || fail "usr/games/vantrel is not an executable: $description"
    [[ $description == *", stripped"* ]] || fail "usr/games/vantrel is not stripped: $description"
    ! readelf -d "$binary" | grep -E '\((RPATH|RUNPATH)\)' || fail "usr/games/vantrel keeps a library search path"

    ! readelf -S "$binary" | grep -q ' \.comment ' || fail "usr/games/vantrel keeps its .comment section"
    # The installed menu entry, translated, names the game by its full path; nothing else changes.
    translated=$build_dir/packaging/translated
    cmp <(sed 's|^Exec=vantrel$|Exec=/usr/games/vantrel|; s|^Exec=vantrel |Exec=/usr/games/vantrel |' \
        "$translated/$app_id.desktop") \
        "$root/usr/share/applications/$app_id.desktop"
    cmp "$translated/$app_id.metainfo.xml" "$root/usr/share/metainfo/$app_id.metainfo.xml"
    cmp "$source_dir/packaging/copyright" "$root/usr/share/doc/vantrel/copyright"
    cmp "$source_dir/packaging/changelog" <(zcat "$root/usr/share/doc/vantrel/changelog.gz")
    cmp "$source_dir/packaging/vantrel.6" <(zcat "$root/usr/share/man/man6/vantrel.6.gz")
    for size in 16 32 48 64 128 256; do
        icon=$root/$icon_dir/${size}x${size}/apps/$app_id.png
        cmp "$source_dir/resources/icons/smiley-$size.png" "$icon"
        [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "$icon is not $size x $size: $(file -b "$icon")"
    done

    # The menu entry and each of its actions must start what the package installs, with its icon.
    while read -r exec_key _; do
        [ -x "$root$exec_key" ] || fail "Exec=$exec_key is not in the package"
    done < <(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app_id.desktop")
    [ "$(grep -c '^Exec=/usr/games/vantrel' "$root/usr/share/applications/$app_id.desktop")" -eq 3 ] ||
        fail "the menu entry and its two actions do not all start /usr/games/vantrel"
    icon_key=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$app_id.desktop")
    [ -f "$root/$icon_dir/48x48/apps/$icon_key.png" ] || fail "Icon=$icon_key is not installed"
    ;;
lintian)
    require_tools lintian
    # Not even a pedantic remark or an informational tag; run as root, lintian
    # adds a notice about that on standard error, which is no remark on the package.
    status=0
    lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$scratch/report" 2>"$scratch/notices" || status=$?
    report=$(cat "$scratch/report"; grep -v -x 'running with root privileges is not recommended!' "$scratch/notices" || true)
    [ -z "$report" ] || fail "lintian --pedantic --display-info reports:"$'\n'"$report"
    [ "$status" -eq 0 ] || fail "lintian exited with status $status"
    ;;
starts)
    # The installed game, on an X server of its own, is up once its main
    # window is shown, and still running then.
    source "$(dirname "$0")/../support/xvfb.sh"
    source "$(dirname "$0")/../support/test_data.sh"
    require_tools Xvfb xdotool jq
    load_test_data "$build_dir/vantrel" || fail "no test data"
    main_title=$(exactly "$(test_data .mainWindow.title)")
    unpack
    mkdir -m 700 "$scratch/runtime"
    start_xvfb "$scratch" || fail "no X server"
    end_on_exit "$xvfb_pid"
    # The game keeps its choices in a folder of this test's, never the player's.
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" \
        "$root/usr/games/vantrel" > "$scratch/output.txt" 2>&1 &
    pid=$!
    end_on_exit "$pid"
    if ! timeout 20 xdotool search --sync --onlyvisible --name "$main_title" >/dev/null; then
        cat "$scratch/output.txt"
        fail "usr/games/vantrel showed no main window within 20 s"
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        status=0
        wait "$pid" || status=$?
        ended "$pid"
        cat "$scratch/output.txt"
        fail "usr/games/vantrel stopped after showing its window, with status $status"
    fi
    cat "$scratch/output.txt"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"
