#!/usr/bin/env bash
# The shipped LV2 plug-in prints none of the framework's assertion lines into a
# host's output (the framework's LV2 wrapper raises one at every instantiation,
# for each parameter ID with a blank), and prints them when VUDU_LOG_ASSERTIONS
# asks for them, as the hosting tests do to fail on each one.
#   assertion-lines.sh BARE_HOST LV2_FOLDER PLUGIN_URI
set -euo pipefail
host=$1
folder=$2
uri=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

quiet=$(env -u VUDU_LOG_ASSERTIONS "$host" "$folder" "$uri" untouched 2>&1) || fail "the bare host failed: $quiet"
if grep -q "JUCE Assertion" <<<"$quiet"; then
    fail "the shipped plug-in printed assertion lines:"$'\n'"$quiet"
fi

asked=$(VUDU_LOG_ASSERTIONS=1 "$host" "$folder" "$uri" untouched 2>&1) || fail "the bare host failed: $asked"
grep -q "JUCE Assertion failure in juce_LV2_Client.cpp" <<<"$asked" \
    || fail "with VUDU_LOG_ASSERTIONS set the plug-in printed no assertion line:"$'\n'"$asked"

echo "no assertion line by default; $(grep -c "JUCE Assertion" <<<"$asked") when asked for"
