include(GoogleTest)

# tarnwell_add_test(<name> SOURCES ... LIBS ... [LABELS unit|scenario|render])
# One test program per module; every TEST becomes its own ctest entry.
# Tests that open a GL context carry the label "render": Mesa's driver is unloaded before
# LeakSanitizer runs, so its few kilobytes show up as unattributable leaks there.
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
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set(env "SDL_VIDEODRIVER=offscreen" "ALSOFT_DRIVERS=null" "MESA_SHADER_CACHE_DISABLE=true"
          "TARNWELL_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  if("render" IN_LIST T_LABELS)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${env}"
    DISCOVERY_TIMEOUT 60)
endfunction()
