# The request probe: a benchmark program (scripts/bench runs it for the
# first request and the peak memory) that the tests also run on a tiny
# request, for what start-up tells. Included by the top CMakeLists.txt when
# the tests or the benchmarks are built.
add_executable(request_probe ${CMAKE_CURRENT_LIST_DIR}/request_probe.cpp)
target_include_directories(request_probe PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(request_probe PRIVATE hostlink prepare settings platform)
