# A busy room of the sample data, frame by frame.
emberwake_bench_program(busyroom_bench ${CMAKE_CURRENT_LIST_DIR}/BusyRoomBench.cpp)
target_compile_definitions(busyroom_bench PRIVATE EMBERWAKE_SAMPLE_DATA="${PROJECT_SOURCE_DIR}/data/sample")
