#!/usr/bin/env bash
# Builds the plug-in (Release) and renders the demo through it.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)"

mkdir -p out
if [ -x "$build/vudu-render" ]; then
    "$build/vudu-render" --output out/demo-processed.wav "$@"
fi
echo "Plug-ins: $build/Vudu_artefacts/Release/{LV2,VST3,Standalone}"
