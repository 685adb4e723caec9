# pirates_program(<units library> <program> [extra sources...]): the game's rules
# (rules.cpp) go into a library of their own that links no Qt, only the layer's Qt-free
# core, so a rule cannot grow a window; every other unit but the main block goes into the
# units library, so the tests can start the program in-process; main.cpp links it into the
# program.
function(pirates_program units program)
  add_library(${program}_rules STATIC ${CMAKE_CURRENT_SOURCE_DIR}/rules.cpp ${CMAKE_CURRENT_SOURCE_DIR}/rules.h)
  target_include_directories(${program}_rules PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${program}_rules PUBLIC platform_core)

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/(main\\.cpp|rules\\.cpp|rules\\.h)$")
  add_library(${units} STATIC ${sources} ${ARGN})
  set_target_properties(${units} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_include_directories(${units} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${units} PUBLIC ${program}_rules platform)
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${units})
endfunction()
