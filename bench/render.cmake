emberwake_bench_program(render_bench ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp)
find_package(PNG REQUIRED)
target_link_libraries(render_bench PRIVATE PNG::PNG)
