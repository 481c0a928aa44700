# The engine never unmasks floating-point exceptions, so the compiler may treat
# its arithmetic as free of traps: it can then turn per-sample choices (attack
# or release, clamps) into selects instead of branches the processor keeps
# mispredicting, and vectorise loops with them. Results are the same: this
# changes no rounding, only what the compiler may assume about traps.
target_compile_options (vudu_engine PRIVATE -fno-trapping-math)
