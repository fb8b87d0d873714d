# The libraries that read books and pages: libzip (with zlib) for the ZIP
# container, zlib also for the chapters compressed on every thread, expat
# for the XML and gumbo for HTML. On Linux they are Debian's (libzip-dev,
# zlib1g-dev, libexpat1-dev, libgumbo-dev); for Windows the static
# libraries that scripts/build-libs-windows builds into BUILD_DIR/libs,
# found there through LIBS_WINDOWS_ROOT and linked into the programs.

if(WIN32)
  set(LIBS_WINDOWS_ROOT "${CMAKE_BINARY_DIR}/libs" CACHE PATH
      "Directory of the static zlib, expat, libzip and gumbo for Windows (include/, lib/)")
  foreach(file include/zip.h include/expat.h include/zlib.h lib/libzip.a lib/libexpat.a lib/libz.a)
    if(NOT EXISTS "${LIBS_WINDOWS_ROOT}/${file}")
      message(FATAL_ERROR "${LIBS_WINDOWS_ROOT}/${file} is missing; "
              "run scripts/build-libs-windows ${CMAKE_BINARY_DIR}")
    endif()
  endforeach()
  add_library(documents_zlib STATIC IMPORTED GLOBAL)
  set_target_properties(documents_zlib PROPERTIES
    IMPORTED_LOCATION "${LIBS_WINDOWS_ROOT}/lib/libz.a"
    INTERFACE_INCLUDE_DIRECTORIES "${LIBS_WINDOWS_ROOT}/include")
  # ZIP_STATIC keeps zip.h from declaring the API dllimport; libzip reads
  # random bytes for its temporary names through advapi32.
  add_library(documents_zip STATIC IMPORTED GLOBAL)
  set_target_properties(documents_zip PROPERTIES
    IMPORTED_LOCATION "${LIBS_WINDOWS_ROOT}/lib/libzip.a"
    INTERFACE_INCLUDE_DIRECTORIES "${LIBS_WINDOWS_ROOT}/include"
    INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC
    INTERFACE_LINK_LIBRARIES "documents_zlib;advapi32")
  # XML_STATIC keeps expat.h from declaring the API dllimport.
  add_library(documents_expat STATIC IMPORTED GLOBAL)
  set_target_properties(documents_expat PROPERTIES
    IMPORTED_LOCATION "${LIBS_WINDOWS_ROOT}/lib/libexpat.a"
    INTERFACE_INCLUDE_DIRECTORIES "${LIBS_WINDOWS_ROOT}/include"
    INTERFACE_COMPILE_DEFINITIONS XML_STATIC)
  # gumbo, the HTML5 parser, when it could be built: without it HTML
  # documents are refused (src/documents/CMakeLists.txt).
  if(EXISTS "${LIBS_WINDOWS_ROOT}/lib/libgumbo.a")
    add_library(documents_gumbo STATIC IMPORTED GLOBAL)
    set_target_properties(documents_gumbo PROPERTIES
      IMPORTED_LOCATION "${LIBS_WINDOWS_ROOT}/lib/libgumbo.a"
      INTERFACE_INCLUDE_DIRECTORIES "${LIBS_WINDOWS_ROOT}/include")
  else()
    message(STATUS "gumbo for Windows is not built: HTML documents are refused, XHTML and EPUB 3 are read")
  endif()
else()
  find_path(LIBZIP_INCLUDE_DIR zip.h REQUIRED)
  find_library(LIBZIP_LIBRARY zip REQUIRED)
  add_library(documents_zip UNKNOWN IMPORTED GLOBAL)
  set_target_properties(documents_zip PROPERTIES
    IMPORTED_LOCATION "${LIBZIP_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${LIBZIP_INCLUDE_DIR}")
  find_package(ZLIB REQUIRED)
  add_library(documents_zlib INTERFACE)
  target_link_libraries(documents_zlib INTERFACE ZLIB::ZLIB)
  find_package(EXPAT REQUIRED)
  add_library(documents_expat INTERFACE)
  target_link_libraries(documents_expat INTERFACE EXPAT::EXPAT)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
  add_library(documents_gumbo INTERFACE)
  target_link_libraries(documents_gumbo INTERFACE PkgConfig::GUMBO)
endif()
