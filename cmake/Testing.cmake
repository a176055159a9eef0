include(GoogleTest)

# tarnwell_add_test(<name> SOURCES ... LIBS ... [LABELS unit|scenario|render])
# One test program per module; every TEST becomes its own ctest entry.
# Tests that open a GL context carry the label "render": Mesa's driver is unloaded before
# LeakSanitizer runs, so its few kilobytes show up as unattributable leaks there.
add_library(tarnwell_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(tarnwell_test_main PUBLIC GTest::gmock GTest::gtest)
add_library(tarnwell_no_leak_check OBJECT ${PROJECT_SOURCE_DIR}/tests/support/NoLeakCheck.cpp)

function(tarnwell_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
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
  target_link_libraries(${name} PRIVATE ${T_LIBS} tarnwell_test_main)
  if("render" IN_LIST T_LABELS)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:tarnwell_no_leak_check>)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()
