# Warnings for the project's own targets: all on, and errors, so that
# nothing slips in unnoticed. Third-party headers come in as SYSTEM.
function(xq_target_warnings target)
  # At -O3 GCC 12 takes the copies inside std::string's operator+ for
  # overlapping ones (a false -Wrestrict), which would fail a Release build.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# The paths a test target asks for (tests/support/TestPaths.h: NAME VALUE
# ...), written into a source of its own: as compile definitions they would
# make every object of the target depend on where the tree is built.
function(xq_test_paths target)
  set(body "#include \"TestPaths.h\"\n\nnamespace testPaths {\n")
  set(rest ${ARGN})
  while(rest)
    list(POP_FRONT rest function value)
    string(APPEND body "const char* ${function}() {\n    return \"${value}\";\n}\n")
  endwhile()
  string(APPEND body "}  // namespace testPaths\n")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${body}")
  target_sources(${target} PRIVATE ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
endfunction()

# A unit-test executable of one folder, registered with CTest; PATHS names
# what it finds where the build put it (xq_test_paths), the built resources
# always, so that a test binary run by hand finds them as under CTest.
function(xq_add_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PATHS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  xq_test_paths(${name} builtResources ${XQ_RESOURCE_DIR} ${ARG_PATHS})
  xq_target_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "XQ_RESOURCE_DIR=${XQ_RESOURCE_DIR}" LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()
