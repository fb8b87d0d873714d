# Every seed corpus replayed through its target's LLVMFuzzerTestOneInput
# by a plain main (replay_main.cpp), as the test fuzz_corpus_<name>: any
# compiler builds it, and every build checks the corpus, crash regressions
# included. Included from tests/CMakeLists.txt.

include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

foreach(name IN LISTS FURIGANA_FUZZ_TARGETS)
  add_executable(${name}_fuzzer_replay ${FURIGANA_FUZZ_DIR}/${name}_fuzzer.cpp ${FURIGANA_FUZZ_DIR}/replay_main.cpp)
  target_include_directories(${name}_fuzzer_replay PRIVATE ${FURIGANA_FUZZ_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_fuzzer_replay PRIVATE ${FURIGANA_FUZZ_LIBS_${name}})
  add_test(NAME fuzz_corpus_${name} COMMAND ${name}_fuzzer_replay ${FURIGANA_FUZZ_DIR}/corpus/${name})
  set_tests_properties(fuzz_corpus_${name} PROPERTIES TIMEOUT 300)
endforeach()
