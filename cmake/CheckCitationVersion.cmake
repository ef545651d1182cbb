# cmake -DCITATION=<CITATION.cff> -DDESCRIPTION=<r/DESCRIPTION> -DVERSION=<project version>
#       -P CheckCitationVersion.cmake
# Fails unless the citation and the R package name the version of the CMake
# project, the one number that everything else takes.
file(STRINGS ${CITATION} version_lines REGEX "^version:")
if(NOT version_lines STREQUAL "version: ${VERSION}")
  message(FATAL_ERROR "${CITATION} says '${version_lines}', the project is version ${VERSION}")
endif()
file(STRINGS ${DESCRIPTION} version_lines REGEX "^Version:")
if(NOT version_lines STREQUAL "Version: ${VERSION}")
  message(FATAL_ERROR "${DESCRIPTION} says '${version_lines}', the project is version ${VERSION}")
endif()
