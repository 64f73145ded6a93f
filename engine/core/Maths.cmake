target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BinaryReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinaryWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Color32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Curve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Executor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gradient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManualExecutor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mat4.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Quat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThreadPoolExecutor.cpp
)
