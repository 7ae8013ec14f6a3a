# orbel_library(<name> [DEPS <targets>...])
# One static library per source folder; every .cpp below the folder is part of it, except the device
# backends (files named *Sdl.cpp), which orbel_backend builds apart.
function(orbel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "Sdl\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# orbel_backend(<name> FOR <library> [DEPS <targets>...])
# The SDL device backends (window, input, sound) of a folder as their own library, linked only by the app,
# so the folder's library, the tests and the benchmarks never link SDL.
function(orbel_backend name)
  cmake_parse_arguments(ARG "" "FOR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Sdl.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_FOR} ${ARG_DEPS})
endfunction()

# orbel_tests(<folder> [LIBS <targets>...])
# One test executable per folder, each test case registered with CTest.
function(orbel_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(exe ${folder}_tests)
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock testsupport)
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "ORBEL_DATA=${CMAKE_SOURCE_DIR}/data" TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()
