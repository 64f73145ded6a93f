# One hero running and jumping through a room of 500 colliders.
emberwake_bench_program(hero_bench ${CMAKE_CURRENT_LIST_DIR}/HeroBench.cpp)
target_compile_definitions(hero_bench PRIVATE EMBERWAKE_SAMPLE_DATA="${PROJECT_SOURCE_DIR}/data/sample")
