# A gameplay frame with the second-display companion's tick against the same frame without it.
emberwake_bench_program(companion_bench ${CMAKE_CURRENT_LIST_DIR}/CompanionBench.cpp)
# The companion's scan of the loaded scenes for tutorials and credits against a bare walk.
emberwake_bench_program(companion_scan_bench ${CMAKE_CURRENT_LIST_DIR}/CompanionScanBench.cpp)
# The companion's pane clone of a large inventory screen against a bare copy of it.
emberwake_bench_program(companion_clone_bench ${CMAKE_CURRENT_LIST_DIR}/CompanionCloneBench.cpp)
