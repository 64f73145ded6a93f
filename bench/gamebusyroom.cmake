# A busy room of the game itself: the sample hero, enemies of the game's kinds, world props and the HUD.
emberwake_bench_program(gamebusyroom_bench ${CMAKE_CURRENT_LIST_DIR}/GameBusyRoomBench.cpp)
target_compile_definitions(gamebusyroom_bench PRIVATE EMBERWAKE_SAMPLE_DATA="${PROJECT_SOURCE_DIR}/data/sample")
