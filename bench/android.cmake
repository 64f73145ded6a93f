# The Android stand-ins need nothing of the game: linking the engine alone keeps this program quick
# to build.
add_executable(android_bench ${CMAKE_CURRENT_LIST_DIR}/AndroidBench.cpp)
emberwake_target_defaults(android_bench)
target_link_libraries(android_bench PRIVATE ${EMBERWAKE_ENGINE} benchmark::benchmark benchmark::benchmark_main)
