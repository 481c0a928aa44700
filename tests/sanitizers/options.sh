# Run-time options of the sanitizer builds, sourced by test.sh with the build's
# sanitizer. To run a sanitizer build's programs by hand, source it first:
#   source tests/sanitizers/options.sh address    # or: thread
# Every report fails the program. The suppression files beside this one hold
# the known reports in JUCE's own code or in system libraries, each with the
# reason; a report in our code is never suppressed.

vudu_sanitizer_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

case "${1:-}" in
    address)
        # Initialisation order and use after return are off by default; both are
        # cheap enough here and catch static-order and dangling-reference faults.
        export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:strict_string_checks=1"
        # UBSan is built recoverable (so that suppressions work); halting makes
        # every report that is not suppressed fatal all the same.
        export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$vudu_sanitizer_dir/ubsan.supp"
        export LSAN_OPTIONS="suppressions=$vudu_sanitizer_dir/lsan.supp:print_suppressions=0"
        ;;
    thread)
        # The longest access history, so that both stacks of a report come
        # back whole and a suppression can name the framework's side.
        export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=7:suppressions=$vudu_sanitizer_dir/tsan.supp"
        ;;
esac
