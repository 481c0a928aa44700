#!/usr/bin/env bash
# Builds everything and runs the whole test suite through CTest.
#   ./test.sh                     plain build (build/)
#   ./test.sh --asan              AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   ./test.sh --tsan              ThreadSanitizer (build-tsan/)
#   ./test.sh --tsan --threaded   ThreadSanitizer, only the tests where threads meet
#                                 (what CI runs; see THREADED_TESTS below)
#   --parallel N                  build and test jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")"

build=build
sanitize=""
threaded=""
jobs=$(nproc)
usage() { echo "usage: $0 [--asan|--tsan [--threaded]] [--parallel N]" >&2; exit 2; }
while [ $# -gt 0 ]; do
    case "$1" in
        --asan) build=build-asan; sanitize=address ;;
        --tsan) build=build-tsan; sanitize=thread ;;
        --threaded) threaded=1 ;;
        --parallel) [ $# -ge 2 ] || usage; jobs=$2; shift ;;
        *) usage ;;
    esac
    shift
done
if [ -n "$threaded" ] && [ "$sanitize" != thread ]; then usage; fi

# The tests where threads meet, for the ThreadSanitizer run in CI: the hosting
# tests (the built plug-ins in the framework's hosts and in hosts not built on
# it, editor rounds with audio running included), state restored and saved while
# other threads process and automate, the audio-thread watch, the update check
# and the menu it reports to, the options file's writes, and the host's
# behaviour around the audio thread (state restored while it processes). The
# thread build then compiles only the plug-in tests' files that hold them
# (THREADED_FILES). Left out: what runs on one thread, which the plain and
# address runs cover: among them the editor's window and on-screen tests (its
# message thread alone; the editor with audio running is in the hosting rounds)
# and the hosted editor opened over damaged options files (a file read, on the
# message thread). ./test.sh --tsan runs it all.
THREADED_TESTS='^lv2_|(^|/)(PluginHosting|EditorHosting|HostedOutput|ThreadedState|ThreadedRoad|AudioThread|HostBehaviour|MenuSection|UpdateCheckTest|UpdateCheckRules|OptionsFileTest)\.'
THREADED_LEFT_OUT='EditorHosting\.OpensOverAnOptionsFile'
THREADED_FILES='/(ThreadedState|ThreadedRoad|AudioThread|HostBehaviour|MenuSection|UpdateCheck|OptionsFile)Test\.cpp$'
THREADED_PROGRAMS=(vudu_tests vudu_host_tests vudu-lv2-bare-host)

tools/install-deps.sh

# Sanitizer run-time options and suppressions, also for the programs the build
# runs (test discovery, the LV2 manifest helper); every report fails.
# shellcheck source=tests/sanitizers/options.sh
source tests/sanitizers/options.sh "$sanitize"

# A sanitizer build takes what the build generates (pictures, sounds, presets,
# guides and their generators) from the plain build, bringing it up to date first,
# and links some of the framework's compiled modules from there.
options=()
if [ -n "$sanitize" ]; then
    plain_targets=(vudu_audio_assets vudu_artwork vudu_factory_presets vudu_user_guides
                   vudu-artwork-generator vudu-factory-preset-generator)
    # The address build also takes the plug-in's framework objects from there,
    # the thread build those of our other programs (cmake/BuildSpeed.cmake).
    plain_targets+=(vudu_juce_core vudu_juce_graphics vudu_juce_engine vudu_juce_hosting)
    if [ "$sanitize" = address ]; then
        plain_targets+=(Vudu_VST3 Vudu_LV2 Vudu_Standalone)
    fi
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --parallel "$jobs" --target "${plain_targets[@]}"
    options=(-DVUDU_GENERATED_FROM="$PWD/build" -DVUDU_BUILD_BENCHMARKS=OFF)
fi

files=""
[ -n "$threaded" ] && files=$THREADED_FILES
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVUDU_SANITIZE="$sanitize" \
      -DVUDU_TEST_FILES="$files" "${options[@]}" >/dev/null
selection=()
if [ -n "$threaded" ]; then
    cmake --build "$build" --parallel "$jobs" --target "${THREADED_PROGRAMS[@]}"
    selection=(-R "$THREADED_TESTS" -E "$THREADED_LEFT_OUT")
else
    cmake --build "$build" --parallel "$jobs"
fi

# Editor and hosting tests need a display; run the suite under a virtual one.
# HOME points at a scratch folder so nothing touches the real user's files.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch"
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --parallel "$jobs" --timeout 600 "${selection[@]}"
