# Warnings for the project's own targets: all on, and errors, so that
# nothing slips in unnoticed. Third-party headers come in as SYSTEM.
function(xq_target_warnings target)
  # At -O3 GCC 12 takes the copies inside std::string's operator+ for
  # overlapping ones (a false -Wrestrict), which would fail a Release build.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# A unit-test executable of one folder, registered with CTest.
function(xq_add_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  # so that a test binary run by hand finds the resources as under CTest
  target_compile_definitions(${name} PRIVATE XQ_BUILT_RESOURCES="${XQ_RESOURCE_DIR}")
  xq_target_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "XQ_RESOURCE_DIR=${XQ_RESOURCE_DIR}" LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()
