# The companion's pane clone of a large inventory screen against a bare copy of it.
emberwake_bench_program(companion_bench ${CMAKE_CURRENT_LIST_DIR}/CompanionBench.cpp)
