#!/usr/bin/env bash
# Validates the menu entry and the AppStream metadata of the game.
#   desktop_metadata_test.sh desktop DESKTOP-FILE
#   desktop_metadata_test.sh metainfo METAINFO-FILE DESKTOP-FILE PROJECT-VERSION
set -euo pipefail
source "$(dirname "$0")/common.sh"

mode=$1

case $mode in
desktop)
    desktop=$2
    require_tools desktop-file-validate
    # Warnings and hints also go to the output with a zero exit status.
    status=0
    report=$(desktop-file-validate "$desktop" 2>&1) || status=$?
    if [ "$status" -ne 0 ] || [ -n "$report" ]; then fail "desktop-file-validate $desktop:"$'\n'"$report"; fi
    ;;
metainfo)
    metainfo=$2
    desktop=$3
    version=$4
    require_tools appstreamcli
    # The validator knows no reserved top-level domain, so the id's "example."
    # would be an info, which --strict fails.
    status=0
    report=$(appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic "$metainfo" 2>&1) ||
        status=$?
    echo "$report"
    [ "$status" -eq 0 ] || fail "appstreamcli validate $metainfo"

    id=$(sed -n -E 's|^ *<id>([^<]*)</id> *$|\1|p' "$metainfo")
    [ "$id.desktop" = "$(basename "$desktop")" ] || fail "the component id \"$id\" does not name $desktop"
    launchable=$(sed -n -E 's|^ *<launchable type="desktop-id">([^<]*)</launchable> *$|\1|p' "$metainfo")
    [ "$launchable" = "$(basename "$desktop")" ] || fail "the launchable \"$launchable\" is not $desktop"
    latest=$(sed -n -E 's|^ *<release version="([^"]*)".*|\1|p' "$metainfo" | head -n 1)
    [ "$latest" = "$version" ] || fail "the newest release listed is \"$latest\", the game is $version"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"
