# Instrumented builds. Both options apply to every target of the project, so
# that a fault in any library shows up in the tests or fuzz targets that use
# it; each wants its own build folder.
#
#   XQ_SANITIZE=address,undefined  the whole suite under the given sanitizers
#                                  (GCC or clang)
#   XQ_FUZZ=ON                     coverage-guided fuzz targets; needs clang

set(XQ_SANITIZE "" CACHE STRING "Comma-separated sanitizers for every target, e.g. address,undefined")
option(XQ_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(xq_sanitizers ${XQ_SANITIZE})
if(XQ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "XQ_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  if(NOT xq_sanitizers)
    set(xq_sanitizers address,undefined)
  endif()
  # Coverage feedback for all code; the fuzz targets add the libFuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(xq_sanitizers)
  # Undefined behaviour is a failure, not a message the run goes on after.
  add_compile_options(-fsanitize=${xq_sanitizers} -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${xq_sanitizers} -fno-sanitize-recover=all)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Named from the build folder, where the compiler runs: an absolute path
    # would make every object's cache key differ between checkouts.
    file(RELATIVE_PATH xq_ignorelist ${CMAKE_BINARY_DIR}
         ${CMAKE_CURRENT_LIST_DIR}/SanitizerIgnorelist.txt)
    add_compile_options(-fsanitize-ignorelist=${xq_ignorelist})
  endif()
  # GCC's warnings draw false alarms on instrumented code (maybe-uninitialized
  # under ASan): shown, but they must not stop the run. Clang's come from its
  # front end, which instrumentation does not change, so a clang build stays
  # a warnings gate.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(CMAKE_CXX_COMPILE_OBJECT "${CMAKE_CXX_COMPILE_OBJECT} -Wno-error")
  endif()
  # Asserts stay in the AddressSanitizer, UndefinedBehaviorSanitizer and
  # fuzz builds whatever the build type: they are where the engine's
  # self-check after every move runs. The ThreadSanitizer build looks for
  # races only; the check would double its engine tests' time.
  if(NOT xq_sanitizers MATCHES "thread")
    foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
      string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
      string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
    endforeach()
  endif()
endif()
