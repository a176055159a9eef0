# AddressSanitizer and UndefinedBehaviorSanitizer for the whole tree, and the object that keeps
# the third-party drivers' leaks apart from ours (linked into every program of such a build).
if(TARNWELL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The sanitisers' metadata is mostly pointers: as position-dependent programs the test
  # executables carry a third less in relocations, and fifty of them fit the disk.
  add_link_options(-fsanitize=address,undefined -no-pie)
  add_library(tarnwell_driver_leaks OBJECT ${CMAKE_CURRENT_LIST_DIR}/DriverLeaks.cpp)
  target_compile_definitions(tarnwell_driver_leaks
    PRIVATE TARNWELL_DRI_DIR="/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri")
endif()
