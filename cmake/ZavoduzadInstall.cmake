# What `cmake --install` puts under the prefix:
#   bin/                      Zavoduzad, Zavoduzad-range
#   lib/                      the static libraries of the library layer
#   lib/cmake/Zavoduzad/      the package: find_package(Zavoduzad) gives Zavoduzad::zavoduzad
#   include/zavoduzad/        the public headers: zavoduzad.h and its folders model, io, ...
#   share/man/man1/           the manual pages of both commands
#   share/doc/zavoduzad/      README.md, CITATION.cff and the example MP file
#   share/zavoduzad/slurm/    the Slurm job array of Zavoduzad-range and its merge
include(CMakePackageConfigHelpers)

install(TARGETS Zavoduzad Zavoduzad-range RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The libraries that the umbrella target `zavoduzad` reaches, found by walking
# its links, so that a library added to it later is installed and exported
# without a change here.
function(zavoduzad_collect_libraries target result)
  set(found ${${result}})
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT links)
    set(links "")
  endif()
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(TARGET ${link} AND NOT ${link} IN_LIST found)
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        list(APPEND found ${link})
        zavoduzad_collect_libraries(${link} found)
      endif()
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

set(zavoduzad_libraries zavoduzad)
zavoduzad_collect_libraries(zavoduzad zavoduzad_libraries)
install(TARGETS ${zavoduzad_libraries} EXPORT ZavoduzadTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The public headers: include/zavoduzad as it is, read when installing, so
# that a header moved there goes along without a change here. The private
# headers, beside their sources in src/, are not installed. The
# implementation reads fast_float in its .cpp files only: a consumer needs no
# third-party header.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/zavoduzad DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")

set(zavoduzad_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Zavoduzad)
install(EXPORT ZavoduzadTargets NAMESPACE Zavoduzad:: DESTINATION ${zavoduzad_package_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZavoduzadConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZavoduzadConfig.cmake INSTALL_DESTINATION ${zavoduzad_package_dir})
# Below 1.0 a new minor version may change the library's interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZavoduzadConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZavoduzadConfig.cmake
  ${PROJECT_BINARY_DIR}/ZavoduzadConfigVersion.cmake DESTINATION ${zavoduzad_package_dir})

# Manual pages: the version comes from the project; gzip -n keeps the
# compressed page the same from build to build, as Debian wants it.
find_program(ZAVODUZAD_GZIP gzip REQUIRED)
set(zavoduzad_man_pages "")
foreach(command Zavoduzad Zavoduzad-range)
  set(page ${PROJECT_BINARY_DIR}/man/${command}.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${command}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${ZAVODUZAD_GZIP} -9 -n -c ${page} > ${page}.gz
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/man/${command}.1.in
    COMMENT "Compressing the manual page of ${command}")
  list(APPEND zavoduzad_man_pages ${page}.gz)
endforeach()
add_custom_target(zavoduzad_man_pages ALL DEPENDS ${zavoduzad_man_pages})
install(FILES ${zavoduzad_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(zavoduzad_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/zavoduzad)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CITATION.cff
  DESTINATION ${zavoduzad_doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/examples/twelve_patches.mp
  DESTINATION ${zavoduzad_doc_dir}/examples)

# The job array that spreads a study over a Slurm cluster, and the merge of
# its tables: scripts that a user runs from here or copies.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/slurm/zavoduzad-range-array.sbatch
  ${PROJECT_SOURCE_DIR}/scripts/slurm/zavoduzad-range-merge
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zavoduzad/slurm)
