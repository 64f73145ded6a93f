# The companion's scan of the loaded scenes for tutorials and credits.
emberwake_bench_program(companion_bench ${CMAKE_CURRENT_LIST_DIR}/CompanionBench.cpp)
