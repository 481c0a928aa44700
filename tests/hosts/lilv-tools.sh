#!/usr/bin/env bash
# Reads the built LV2 bundle with the LV2 reference tools (lv2ls, lv2info),
# which share no code with JUCE: the folder holds exactly our plug-in, under its
# https URI, and its description loads without a complaint.
#   lilv-tools.sh LV2_FOLDER PLUGIN_URI
set -euo pipefail
folder=$1
uri=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

export LV2_PATH="$folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The manifest names the plug-in by our own URI (Debian's JUCE would otherwise
# make one up from the company and product names).
grep -qF "<$uri>" "$folder/Veduvizu Vudu.lv2/manifest.ttl" || fail "manifest.ttl does not name <$uri>"

lv2ls >"$work/list" 2>"$work/list.err"
[ "$(cat "$work/list")" = "$uri" ] || fail "lv2ls lists '$(cat "$work/list")', expected '$uri'"
[ ! -s "$work/list.err" ] || fail "lv2ls complains: $(cat "$work/list.err")"

lv2info "$uri" >"$work/info" 2>"$work/info.err" || fail "lv2info rejects the plug-in: $(cat "$work/info.err")"
[ ! -s "$work/info.err" ] || fail "lv2info complains: $(cat "$work/info.err")"

expect() {
    grep -qE "$1" "$work/info" || { cat "$work/info" >&2; fail "lv2info output lacks: $1"; }
}
expect '^[[:space:]]*Name:[[:space:]]+Veduvizu Vudu$'
expect '^[[:space:]]*Author:[[:space:]]+Ridurer$'
expect '^[[:space:]]*Binary:[[:space:]]+file://.*/Veduvizu%20Vudu\.lv2/libVeduvizu%20Vudu\.so$'

# Main in (2), side chain in (2), main out (2).
audio_ports=$(grep -c 'lv2core#AudioPort' "$work/info")
[ "$audio_ports" -eq 6 ] || fail "lv2info lists $audio_ports audio ports, expected 6"

# A choice's menu entries sit at the values the plug-in reads: its choice
# numbers, not fractions of the range.
scale_point() {
    grep -A1 "rdfs:label \"$1\"" "$folder/Veduvizu Vudu.lv2/dsp.ttl" | grep -oE 'rdf:value [0-9.]+' | head -1
}
for pair in "OPTO:4" "TUBE:5" "Class A Cool:5" "Analog+:8" "S-Type:3" "Deep Bass:3" "Modern:0"; do
    label=${pair%:*}
    value=${pair##*:}
    [ "$(scale_point "$label")" = "rdf:value $value" ] || fail "scale point \"$label\" is '$(scale_point "$label")', expected $value"
done

# Hosts file the plug-in under its class in the LV2 core's class tree.
LV2_PATH="$folder:/usr/lib/lv2" lv2info "$uri" >"$work/classed" 2>&1 || fail "lv2info rejects the plug-in with the LV2 core"
grep -qE '^[[:space:]]*Class:[[:space:]]+Compressor Plugin$' "$work/classed" \
    || fail "the plug-in is not a compressor: $(grep Class: "$work/classed")"

# No preset without a name: nothing in the bundle carries an empty label (the
# framework writes each program as a preset labelled with the program's name).
if grep -n 'rdfs:label ""' "$folder/Veduvizu Vudu.lv2/"*.ttl; then fail "the bundle holds an entry without a name"; fi

echo "lv2ls and lv2info accept $uri"
