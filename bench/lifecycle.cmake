# 5,000 activation and life-cycle components in one room against as many empty per-frame components.
emberwake_bench_program(lifecycle_bench ${CMAKE_CURRENT_LIST_DIR}/LifeCycleBench.cpp)
