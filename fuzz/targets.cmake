# The fuzz targets, shared by the libFuzzer build (fuzz/CMakeLists.txt), the
# corpus replay of every ordinary build (fuzz/replay.cmake) and scripts/fuzz,
# which reads the FURIGANA_FUZZ_TARGETS line (keep it on one line): target
# <name> is fuzz/<name>_fuzzer.cpp, its seed corpus fuzz/corpus/<name>/, and
# FURIGANA_FUZZ_LIBS_<name> the libraries it links.

set(FURIGANA_FUZZ_TARGETS ini sjis gokana ipcdata flags csv words anchored markup epub readings)
set(FURIGANA_FUZZ_LIBS_ini settings)
set(FURIGANA_FUZZ_LIBS_sjis text)
set(FURIGANA_FUZZ_LIBS_gokana sub)
set(FURIGANA_FUZZ_LIBS_ipcdata hostlink)
set(FURIGANA_FUZZ_LIBS_flags settings)
set(FURIGANA_FUZZ_LIBS_csv sub)
set(FURIGANA_FUZZ_LIBS_words settings sub mecab::mecab)
set(FURIGANA_FUZZ_LIBS_anchored sub)
set(FURIGANA_FUZZ_LIBS_readings sub mecab::mecab)
set(FURIGANA_FUZZ_LIBS_markup documents sub)
set(FURIGANA_FUZZ_LIBS_epub documents sub)
set(FURIGANA_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
