# Scene colour grading: a forced push of three blended curve pairs against the unchanged per-frame check.
emberwake_bench_program(grading_bench ${CMAKE_CURRENT_LIST_DIR}/GradingBench.cpp)
