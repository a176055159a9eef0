include(GoogleTest)

# tarnwell_add_test(<name> SOURCES ... LIBS ... [LABELS unit|scenario|render] [TIMEOUT seconds])
# One test program per module; every TEST becomes its own ctest entry. A program given a TIMEOUT
# runs longer than the default allows (a whole level played under the sanitizers): it gets that
# limit, and a high cost so that a parallel run starts it first rather than waiting on it last.
# Tests that open a GL context carry the label "render". In sanitizer builds every test program
# links the object that keeps the drivers' leaks apart from ours (cmake/Sanitizers.cmake), so
# leak checking stays on for all of them.
add_library(tarnwell_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(tarnwell_test_main PUBLIC GTest::gmock GTest::gtest)
# The engine modules the test world (tests/support/TestWorld.h) can add; a program links only
# what its tests use of them.
add_library(tarnwell_test_world INTERFACE)
target_link_libraries(tarnwell_test_world INTERFACE engine_scene engine_assets engine_render engine_anim
  engine_ik engine_physics engine_nav engine_fx)

function(tarnwell_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  # A test program whose sources are still being written is left out with a warning, so the
  # rest of the tree keeps configuring.
  foreach(src ${T_SOURCES})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      message(WARNING "${name}: missing source ${src}; test program skipped")
      return()
    endif()
  endforeach()
  if(NOT T_SOURCES)
    message(WARNING "${name}: no sources; test program skipped")
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tarnwell_test_world tarnwell_test_main)
  if(TARGET tarnwell_driver_leaks)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:tarnwell_driver_leaks>)
  endif()
  set(long "")
  if(T_TIMEOUT)
    set(long TIMEOUT ${T_TIMEOUT} COST 100000)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${T_LABELS}" ${long}
    DISCOVERY_TIMEOUT 60)
endfunction()
