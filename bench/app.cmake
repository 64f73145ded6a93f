emberwake_bench_program(app_bench ${CMAKE_CURRENT_LIST_DIR}/AppRunBench.cpp)
target_link_libraries(app_bench PRIVATE emberwake_run)
target_compile_definitions(app_bench PRIVATE EMBERWAKE_SAMPLE_DATA="${PROJECT_SOURCE_DIR}/data/sample")
