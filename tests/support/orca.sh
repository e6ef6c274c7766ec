# shellcheck shell=bash
# Sourced by the screen-reader tests, inside a private session (private_session.sh)
# with an X server. Orca runs with its own preferences folder; what it would say
# is in the "SPEECH OUTPUT" lines of its debug log, which the customisation below
# writes line by line instead of in blocks.

# Sets orca_log and orca_pid; `work` is the sourcing test's own folder.
# shellcheck disable=SC2154,SC2034
start_orca() {
    mkdir -p "$work/orca"
    cat >"$work/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
    orca_log=$work/orca/debug.log
    orca --user-prefs="$work/orca" --debug-file="$orca_log" >"$work/orca/stdout.log" 2>&1 &
    orca_pid=$!
    speech_mark
    wait_for_speech 60 "Screen reader on." || {
        echo "Orca did not start: $(tail -n 5 "$work/orca/stdout.log")" >&2
        return 1
    }
}

# What Orca has said, one utterance a line.
spoken() {
    sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'[ ]*{.*$/\1/p" "$orca_log" 2>/dev/null
}

# Remembers how much Orca has said, so that wait_for_speech looks only at what follows.
speech_mark() {
    speech_seen=$(spoken | wc -l)
}

said_since_mark() {
    spoken | tail -n +"$((speech_seen + 1))" | grep -qF -- "$1"
}

# Waits up to SECONDS for Orca to say TEXT (within one utterance) after the mark.
wait_for_speech() {
    wait_until "$1" said_since_mark "$2"
}
