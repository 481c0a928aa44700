#!/usr/bin/env bash
# Builds everything and runs the whole test suite through CTest.
#   ./test.sh           plain build (build/)
#   ./test.sh --asan    AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   ./test.sh --tsan    ThreadSanitizer (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

build=build
sanitize=""
case "${1:-}" in
    --asan) build=build-asan; sanitize=address ;;
    --tsan) build=build-tsan; sanitize=thread ;;
    "") ;;
    *) echo "usage: $0 [--asan|--tsan]" >&2; exit 2 ;;
esac

# Sanitizer run-time options and suppressions, also for the programs the build
# runs (test discovery, the LV2 manifest helper); every report fails.
# shellcheck source=tests/sanitizers/options.sh
source tests/sanitizers/options.sh "$sanitize"

# A sanitizer build takes what the build generates (pictures, sounds, presets,
# guides and their generators) from the plain build, bringing it up to date first;
# the address build also links the framework's compiled modules from there.
options=()
if [ -n "$sanitize" ]; then
    plain_targets=(vudu_audio_assets vudu_artwork vudu_factory_presets vudu_user_guides
                   vudu-artwork-generator vudu-factory-preset-generator)
    if [ "$sanitize" = address ]; then
        plain_targets+=(Vudu_VST3 Vudu_LV2 Vudu_Standalone
                        vudu_juce_core vudu_juce_graphics vudu_juce_engine vudu_juce_hosting)
    fi
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --parallel "$(nproc)" --target "${plain_targets[@]}"
    options=(-DVUDU_GENERATED_FROM="$PWD/build" -DVUDU_BUILD_BENCHMARKS=OFF)
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVUDU_SANITIZE="$sanitize" "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# Editor and hosting tests need a display; run the suite under a virtual one.
# HOME points at a scratch folder so nothing touches the real user's files.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch"
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --parallel "$(nproc)" --timeout 600
