# pirates_program(<units library> <program> [extra sources...]): every unit of the current
# folder but the main block goes into a library, so the tests can start the program
# in-process; main.cpp links it into the program.
function(pirates_program units program)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${units} STATIC ${sources} ${ARGN})
  set_target_properties(${units} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_include_directories(${units} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${units} PUBLIC platform)
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${units})
endfunction()
