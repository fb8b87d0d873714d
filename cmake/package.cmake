# The Debian package of what cmake/install.cmake installs, made by CPack
# (scripts/package): the furigana command in /usr/bin with its manual page,
# completion, copyright and changelog. It holds no dictionary: it depends
# on Debian's mecab-ipadic-utf8, where the command finds it, and on the
# libraries the program links (libmecab2 among them), as dpkg-shlibdeps
# finds them.

set(FURIGANA_MAINTAINER "Seed 21e2fff1 maintainers <maintainers@users.noreply.c-seed-21e2fff1.example>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME furigana)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${FURIGANA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "add hiragana readings (furigana) to Japanese text")
set(CPACK_PACKAGE_DESCRIPTION
    "The furigana command reads Japanese text from files or standard input and\n"
    "writes it with the reading of each word in hiragana: as HTML ruby, as a\n"
    "page for a browser, or in the notations of Aozora Bunko, brackets or\n"
    "parentheses. Readings of numbers with counters, okurigana and words the\n"
    "dictionary does not know are improved over the analyser's own, and the\n"
    "user's own words and the kanji the reader already knows can be given.\n"
    "\n"
    "The text is analysed by MeCab with the IPA dictionary.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "mecab-ipadic-utf8")

include(CPack)
