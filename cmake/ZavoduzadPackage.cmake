# The Debian package, made in the build folder by `cpack -G DEB`:
# zavoduzad_<version>_<architecture>.deb with everything that
# ZavoduzadInstall.cmake installs, under /usr.
set(CPACK_PACKAGE_NAME zavoduzad)
set(CPACK_PACKAGE_VENDOR "The Zavoduzad developers")
set(CPACK_PACKAGE_CONTACT "The Zavoduzad developers <zavoduzad@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "yearly ranges (MCP areas, centroids) of populations in MP files")
set(CPACK_PACKAGE_DESCRIPTION
  "Zavoduzad reads the MP files of a spatially structured population model and\n\
prints the yearly area of the minimum convex polygon around the occupied\n\
patches; Zavoduzad-range prints a yearly table of range analyses (centroids,\n\
edges, shifts). The package also holds the C++ library behind both commands,\n\
its headers and its CMake package (find_package(Zavoduzad)).")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# dpkg-shlibdeps finds the versions of libc and libstdc++ that the commands need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
