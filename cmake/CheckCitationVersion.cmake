# cmake -DCITATION=<CITATION.cff> -DVERSION=<project version> -P CheckCitationVersion.cmake
# Fails unless the citation names the version of the CMake project.
file(STRINGS ${CITATION} version_lines REGEX "^version:")
if(NOT version_lines STREQUAL "version: ${VERSION}")
  message(FATAL_ERROR "${CITATION} says '${version_lines}', the project is version ${VERSION}")
endif()
