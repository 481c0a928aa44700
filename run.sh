#!/usr/bin/env bash
# Builds the plug-in (Release) and renders the demo through it.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

# Only what this script's job needs: the plug-in in its formats (Vudu_All) and the
# render tool, with what they are made from. ./test.sh builds the rest.
build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target Vudu_All vudu-render

# Without arguments: the built-in demo signal through the plug-in into out/.
# With arguments: they go to the render tool (an input WAV, --set, ...; see --help).
if [ -x "$build/vudu-render" ]; then
    if [ $# -eq 0 ]; then
        mkdir -p out
        "$build/vudu-render" --output out/demo-vudu.wav
    else
        "$build/vudu-render" "$@"
    fi
fi
echo "Plug-ins: $build/Vudu_artefacts/Release/{LV2,VST3,Standalone}"
