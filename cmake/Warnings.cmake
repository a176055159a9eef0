# Project-wide warnings; third-party headers come in as SYSTEM includes and stay quiet.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
# GCC 12's optimiser reports overlapping copies in std::string concatenation that cannot happen
# (a known false positive of that release); elsewhere the warning stays on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
