# MeCab and the compiled UTF-8 IPADIC dictionary (Debian: libmecab-dev,
# mecab-ipadic-utf8). The dictionary is copied beside the built programs
# (cmake/install.cmake installs it beside the Windows ones). For Windows, MeCab is the static
# library that scripts/build-mecab-windows builds; the dictionary files are
# the same on both platforms.

if(WIN32)
  set(MECAB_WINDOWS_ROOT "${CMAKE_BINARY_DIR}/mecab" CACHE PATH
      "Directory of the static MeCab for Windows (include/, lib/)")
  foreach(file include/mecab.h lib/libmecab.a)
    if(NOT EXISTS "${MECAB_WINDOWS_ROOT}/${file}")
      message(FATAL_ERROR "${MECAB_WINDOWS_ROOT}/${file} is missing; "
              "run scripts/build-mecab-windows ${CMAKE_BINARY_DIR}")
    endif()
  endforeach()
  add_library(mecab::mecab STATIC IMPORTED)
  # MECAB_STATIC keeps mecab.h from declaring the API dllimport; the
  # library was built with it too. MeCab reads the registry (advapi32)
  # when no resource file is given.
  set_target_properties(mecab::mecab PROPERTIES
    IMPORTED_LOCATION "${MECAB_WINDOWS_ROOT}/lib/libmecab.a"
    INTERFACE_INCLUDE_DIRECTORIES "${MECAB_WINDOWS_ROOT}/include"
    INTERFACE_COMPILE_DEFINITIONS MECAB_STATIC
    INTERFACE_LINK_LIBRARIES advapi32)
else()
  find_path(MECAB_INCLUDE_DIR mecab.h REQUIRED)
  find_library(MECAB_LIBRARY mecab REQUIRED)
  add_library(mecab::mecab UNKNOWN IMPORTED)
  set_target_properties(mecab::mecab PROPERTIES
    IMPORTED_LOCATION "${MECAB_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MECAB_INCLUDE_DIR}")
endif()

set(IPADIC_SOURCE_DIR "/var/lib/mecab/dic/ipadic-utf8" CACHE PATH
    "Directory of the compiled UTF-8 IPADIC dictionary")
set(IPADIC_FILES char.bin dicrc matrix.bin sys.dic unk.dic)
set(IPADIC_BUILD_DIR "${CMAKE_BINARY_DIR}/bin/dic/ipadic")

set(ipadic_outputs)
foreach(name IN LISTS IPADIC_FILES)
  if(NOT EXISTS "${IPADIC_SOURCE_DIR}/${name}")
    message(FATAL_ERROR "IPADIC file ${IPADIC_SOURCE_DIR}/${name} is missing; run scripts/setup")
  endif()
  add_custom_command(
    OUTPUT "${IPADIC_BUILD_DIR}/${name}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${IPADIC_BUILD_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy "${IPADIC_SOURCE_DIR}/${name}" "${IPADIC_BUILD_DIR}/${name}"
    DEPENDS "${IPADIC_SOURCE_DIR}/${name}"
    COMMENT "Copying IPADIC ${name}")
  list(APPEND ipadic_outputs "${IPADIC_BUILD_DIR}/${name}")
endforeach()
add_custom_target(ipadic ALL DEPENDS ${ipadic_outputs})
