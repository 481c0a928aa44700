#!/usr/bin/env bash
# Runs the built LV2 plug-in in jalv, a JACK host not built on JUCE, for a few
# seconds on a private JACK server with the dummy driver (so parallel runs and a
# user's own JACK server are left alone). A click track feeds the main and the
# side-chain inputs; while it plays, the host bypasses the plug-in through its
# "enabled" port and brings it back. Fails when jalv does not start the plug-in,
# reports an error or does not end cleanly.
#   jalv.sh LV2_FOLDER PLUGIN_URI
set -euo pipefail
folder=$1
uri=$2

fail() { echo "FAIL: $*" >&2; [ -f "$work/jalv.log" ] && cat "$work/jalv.log" >&2; [ -f "$work/jackd.log" ] && cat "$work/jackd.log" >&2; exit 1; }

work=$(mktemp -d)
pids=()
# Ends a process, forcibly when it has not ended five seconds after being asked:
# a client stuck in its process call would otherwise hold the test until its
# time-out, and leave the server running.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
# Clients end before the server: a server that still has clients takes seconds to stop.
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop "${pids[i]}"
    done
    rm -rf "$work"
}
trap cleanup EXIT
# Stopped from outside (the test's time-out), the processes go with it.
trap 'exit 1' TERM INT

export LV2_PATH="$folder"
# The plug-in prints the framework's assertion lines, checked below.
export VUDU_LOG_ASSERTIONS=1
export JACK_NO_AUDIO_RESERVATION=1
export JACK_NO_START_SERVER=1

# JACK servers running side by side (test runs of several work trees on one
# machine) disturb each other's clients, so runs of this test take turns.
exec 9>"${TMPDIR:-/tmp}/vudu-jalv-test.lock"
flock -w 100 9 || fail "another run of this test held the JACK lock for too long"

# A server that fails to register is tried again under a new name. The generous
# client time-out keeps a loaded machine from throwing the clients out.
started=0
for _ in 1 2 3; do
    export JACK_DEFAULT_SERVER="vudu-test-$$-$RANDOM"
    jackd --no-realtime --timeout 10000 --name "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
    server=$!
    if jack_wait --wait --timeout 10 >/dev/null 2>&1; then
        pids+=($server)
        started=1
        break
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
done
[ "$started" -eq 1 ] || fail "the JACK server did not start"

client=vudu
# jalv's console reads commands until its input ends; then it closes the plug-in.
# The commands wait until the ports are connected, so that a slow machine never
# closes the plug-in while the connections are still being made (on a loaded
# machine that has taken more than half a minute; the test's own time-out
# bounds the wait, and the wait ends with the test).
{
    while [ -d "$work" ] && [ ! -e "$work/connected" ]; do sleep 0.1; done
    [ -e "$work/connected" ] || exit 0
    sleep 0.5
    echo "set enabled 0"
    sleep 0.5
    echo "set enabled 1"
    sleep 1.5
} | jalv -x -n "$client" "$uri" >"$work/jalv.log" 2>&1 &
jalv_pid=$!
pids+=($jalv_pid)

jack_metro --name metro --bpm 300 --duration 60 >/dev/null 2>&1 &
pids+=($!)

# jalv registers its ports before it activates, and JACK refuses to connect
# the ports of a client that is not active yet: try again until it is. A
# connection request never waits longer than a few seconds for the server.
connect() {
    for _ in $(seq 100); do
        timeout 5 jack_connect "$1" "$2" 2>/dev/null && return 0
        timeout 5 jack_lsp -c "$1" 2>/dev/null | grep -qx "   $2" && return 0
        sleep 0.1
    done
    fail "could not connect $1 to $2"
}

connected=0
for _ in $(seq 300); do
    # jalv registers the ports one by one: wait for the last one used.
    ports=$(timeout 5 jack_lsp 2>/dev/null || true)
    if grep -qx "$client:audio_in_4" <<<"$ports" && grep -qx "$client:audio_out_2" <<<"$ports" \
        && grep -qx "metro:300_bpm" <<<"$ports"; then
        for port in audio_in_1 audio_in_2 audio_in_3 audio_in_4; do
            connect metro:300_bpm "$client:$port"
        done
        connect "$client:audio_out_1" system:playback_1
        connect "$client:audio_out_2" system:playback_2
        connected=1
        touch "$work/connected"
        break
    fi
    sleep 0.1
done
[ "$connected" -eq 1 ] || fail "jalv did not bring up the plug-in's ports"

status=0
wait "$jalv_pid" || status=$?
[ "$status" -eq 0 ] || fail "jalv ended with status $status"
grep -qF "Plugin:       $uri" "$work/jalv.log" || fail "jalv did not load $uri"
if grep -qiE "error|segmentation|abort" "$work/jalv.log"; then fail "jalv reported an error"; fi
# The plug-in's own assertions, except the one about the escaped parameter URIs
# that every instance raises (harmless: the escaping is the same everywhere).
if grep "JUCE Assertion failure" "$work/jalv.log" | grep -qv "juce_LV2_Client.cpp:132"; then
    fail "the plug-in raised an assertion"
fi

echo "jalv ran $uri on JACK server $JACK_DEFAULT_SERVER"
