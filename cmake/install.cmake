# What `cmake --install` installs, and the target that builds all of it.
#
# Linux: the furigana command in bin/, its document readers (the module
# furigana_documents.so) and the dictionary compiler for the user's words
# (furigana-dict-index) in LIBDIR/furigana/, its manual page and bash completion
# (made from the command's options into doc/ and completion/ of the build
# folder; installed when they have been made), and the package's copyright
# and changelog in share/doc/furigana/. The dictionary is Debian's
# (/var/lib/mecab/dic/ipadic-utf8), where the command finds it; nothing of
# it is installed. The server is left out: it serves a Windows host, and
# on Linux it finds none.
#
# Windows: both programs in bin/ with the dictionary beside them in
# bin/dic/ipadic/, where they look for it first.
#
# CMake lists every file it installs in install_manifest.txt of the build
# folder; the directories the install had to create are listed in
# install_directories.txt beside it, so that scripts/uninstall removes
# those too, and no other.

include(GNUInstallDirs)

set(FURIGANA_MAN_PAGE "${PROJECT_BINARY_DIR}/doc/furigana.1")
set(FURIGANA_COMPLETION "${PROJECT_BINARY_DIR}/completion/furigana")
set(FURIGANA_COMPLETION_DIR "${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions")

if(WIN32)
  set(install_dirs "${CMAKE_INSTALL_BINDIR}/dic/ipadic")
else()
  set(install_dirs "${CMAKE_INSTALL_BINDIR}" "${FURIGANA_DOCUMENTS_MODULE_DIR}" "${CMAKE_INSTALL_MANDIR}/man1"
      "${FURIGANA_COMPLETION_DIR}" "${CMAKE_INSTALL_DOCDIR}")
  if(FURIGANA_LIBRARY)
    list(APPEND install_dirs "${CMAKE_INSTALL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_INCLUDEDIR}")
  endif()
endif()

# First of all the install rules (CMake runs them in the order they are
# given): the directories that are not there yet, the prefix and each
# level below it. A second install to the same prefix keeps the list of the
# first one, whose directories it finds in place.
set(directories_list "${PROJECT_BINARY_DIR}/install_directories.txt")
install(CODE "
  set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(created)
  if(EXISTS \"${directories_list}\")
    file(STRINGS \"${directories_list}\" earlier)
    list(POP_FRONT earlier earlier_prefix)
    if(earlier_prefix STREQUAL prefix)
      set(created \${earlier})
    endif()
  endif()
  if(NOT EXISTS \"\${prefix}\")
    list(APPEND created \"\${prefix}\")
  endif()
  foreach(dir IN ITEMS ${install_dirs})
    set(path \"\${prefix}\")
    string(REPLACE \"/\" \";\" parts \"\${dir}\")
    foreach(part IN LISTS parts)
      string(APPEND path \"/\${part}\")
      if(NOT EXISTS \"\${path}\")
        list(APPEND created \"\${path}\")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES created)
  list(PREPEND created \"\${prefix}\")
  list(JOIN created \"\\n\" text)
  file(WRITE \"${directories_list}\" \"\${text}\\n\")
")

if(WIN32)
  install(TARGETS furigana furigana-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY "${IPADIC_BUILD_DIR}/" DESTINATION ${CMAKE_INSTALL_BINDIR}/dic/ipadic)
else()
  install(TARGETS furigana RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The document readers, which the command loads from there, and the
  # dictionary compiler, which the command and the C library start from
  # there for the user's words.
  install(TARGETS furigana_documents LIBRARY DESTINATION ${FURIGANA_DOCUMENTS_MODULE_DIR})
  install(TARGETS ${FURIGANA_DICT_INDEX} RUNTIME DESTINATION ${FURIGANA_DOCUMENTS_MODULE_DIR})
  # The manual page compressed as Debian wants it (gzip -9, no name or time
  # inside), when the install runs: it is made by the build, if at all.
  set(man_gz "${PROJECT_BINARY_DIR}/packaging/furigana.1.gz")
  install(CODE "
    file(REMOVE \"${man_gz}\")
    if(EXISTS \"${FURIGANA_MAN_PAGE}\")
      execute_process(COMMAND gzip -9nc \"${FURIGANA_MAN_PAGE}\" OUTPUT_FILE \"${man_gz}\"
                      RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"gzip could not compress ${FURIGANA_MAN_PAGE}\")
      endif()
    endif()
  ")
  install(FILES "${man_gz}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 OPTIONAL)
  install(FILES "${FURIGANA_COMPLETION}" DESTINATION ${FURIGANA_COMPLETION_DIR} OPTIONAL)

  # Debian's places for them; the changelog compressed the way Debian
  # wants it (gzip -9, no name or time inside), at configure time so that
  # it is there whatever was built.
  set(changelog "${PROJECT_SOURCE_DIR}/packaging/deb/changelog")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/packaging")
  execute_process(COMMAND gzip -9nc "${changelog}" OUTPUT_FILE "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
                  RESULT_VARIABLE gzip_status)
  if(NOT gzip_status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${changelog}")
  endif()
  # The copyright file: the package's own notice, then KANJIDIC's licence.
  set(copyright_parts "${PROJECT_SOURCE_DIR}/packaging/deb/copyright"
      "${PROJECT_SOURCE_DIR}/packaging/licences/KANJIDIC.txt")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright_parts})
  set(copyright_text)
  foreach(part IN LISTS copyright_parts)
    file(READ "${part}" text)
    string(APPEND copyright_text "${text}")
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/packaging/copyright" "${copyright_text}")
  install(FILES "${PROJECT_BINARY_DIR}/packaging/copyright" "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The C library, when built (FURIGANA_LIBRARY): libfurigana.so.0 with its
# development link in lib/, furigana.h in include/, and furigana.pc for
# pkg-config, written when the install runs so that it names the prefix
# installed to. The Debian package leaves it out (scripts/package).
if(FURIGANA_LIBRARY AND NOT WIN32)
  install(TARGETS furigana_shared LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES "${PROJECT_SOURCE_DIR}/include/furigana.h" DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  set(pc_file "${PROJECT_BINARY_DIR}/packaging/furigana.pc")
  install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    file(WRITE \"${pc_file}\" \"prefix=\${prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: furigana
Description: hiragana readings (furigana) for Japanese text
Version: ${PROJECT_VERSION}
Libs: -L\\\${libdir} -lfurigana
Cflags: -I\\\${includedir}
\")
  ")
  install(FILES "${pc_file}" DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

# Everything above, built by one target: scripts/demo and scripts/package
# build it, and then `cmake --install` finds all it installs. The targets
# that make the manual page and the completion belong here too.
add_custom_target(installable)
if(WIN32)
  add_dependencies(installable furigana furigana-server)
else()
  add_dependencies(installable furigana ${FURIGANA_DICT_INDEX})
endif()
if(TARGET furigana_doc)
  add_dependencies(installable furigana_doc)
endif()
if(TARGET furigana_shared)
  add_dependencies(installable furigana_shared)
endif()
