# shellcheck shell=bash
# Sourced by the scripts that need to know the game's tables: they read them
# from the file the build exports (tools/export_test_data.cpp), named by
# VANTREL_TEST_DATA or else test-data.json beside the executable under test.

# Finds the test data for the executable $1, whose texts are the game's own:
# the game started from here speaks them, whatever the machine's language.
#   load_test_data PATH/TO/vantrel
load_test_data() {
    export LC_ALL=C.UTF-8
    unset LANGUAGE
    test_data_file=${VANTREL_TEST_DATA:-$(dirname "$1")/test-data.json}
    [ -r "$test_data_file" ] || { echo "no test data at $test_data_file: build the test_data target" >&2; return 1; }
}

# Finds the test data for the executable $1 and hands it to the Python checks
# beside the test, which import test_data from tests/support.
#   load_test_data_for_python PATH/TO/vantrel
load_test_data_for_python() {
    load_test_data "$1" || return 1
    local support
    support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    export VANTREL_TEST_DATA=$test_data_file PYTHONPATH=$support${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1
}

# A value of the test data, by jq's path: test_data .mainWindow.title
test_data() {
    jq -r "$1" "$test_data_file"
}

# An extended regular expression that matches exactly the text $1, as
# xdotool's --name takes it.
exactly() {
    # shellcheck disable=SC2001 # each character of a class escaped: ${1//...} has no back-reference
    printf '^%s$' "$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$1")"
}
