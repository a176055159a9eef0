# Compiles every header of the game on its own, in a file of its own, so that a header no
# source includes still has to compile (and to include what it uses).
# Included by the root CMakeLists.txt after every folder; part of the default build when tests
# are built, `tarnwell_header_check` otherwise.
set(tarnwell_header_folders engine core actors inventory level ui catalogue progress feedback screens mapbuilder composers game app)
set(tarnwell_header_sources)
set(tarnwell_header_libs)
foreach(folder ${tarnwell_header_folders})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    continue()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    set(source ${CMAKE_BINARY_DIR}/header_check/${relative}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${relative}\"\n")
    list(APPEND tarnwell_header_sources ${source})
  endforeach()
  if(TARGET ${folder})
    list(APPEND tarnwell_header_libs ${folder})
  endif()
endforeach()
if(TARNWELL_BUILD_TESTS)
  add_library(tarnwell_header_check OBJECT ${tarnwell_header_sources})
else()
  add_library(tarnwell_header_check OBJECT EXCLUDE_FROM_ALL ${tarnwell_header_sources})
endif()
# For the include paths and definitions of the libraries the headers belong to.
target_link_libraries(tarnwell_header_check PRIVATE ${tarnwell_header_libs})
# Engine modules keep their libraries private; their own headers still need the include paths.
target_link_libraries(tarnwell_header_check PRIVATE PkgConfig::BULLET RecastNavigation::Recast
  RecastNavigation::DetourCrowd RecastNavigation::DetourTileCache)
