# The browser build (Emscripten): the libraries come from the prefix that
# scripts/build-web-libs.sh fills (found through pkg-config, set up by the
# Makefile), the resources from a native build's resource folder.
set(XQ_WEB_RESOURCES "" CACHE PATH "A native build's resource folder, packed into the page")
if(NOT IS_DIRECTORY "${XQ_WEB_RESOURCES}")
  message(FATAL_ERROR "XQ_WEB_RESOURCES must name a native build's resources (make web sets it)")
endif()

# The engine, the HTTP client and the host work on threads, so every object
# shares the page's memory.
add_compile_options(-pthread)
add_link_options(-pthread)

# Every visitor downloads and compiles the page's code, so it is built for
# size; the engine, whose speed is the game's strength, stays at full speed.
add_compile_options("$<IF:$<STREQUAL:$<TARGET_PROPERTY:NAME>,xq_engine>,-O3,-Os>")
add_link_options(-Os)

# RapidJSON is headers only: Debian's copy, seen alone rather than with the
# rest of the machine's headers.
set(XQ_WEB_RAPIDJSON ${CMAKE_BINARY_DIR}/rapidjson-include)
file(MAKE_DIRECTORY ${XQ_WEB_RAPIDJSON})
file(CREATE_LINK /usr/include/rapidjson ${XQ_WEB_RAPIDJSON}/rapidjson SYMBOLIC)
include_directories(SYSTEM ${XQ_WEB_RAPIDJSON})
file(WRITE ${CMAKE_BINARY_DIR}/rapidjson-config/RapidJSONConfig.cmake
  "set(RapidJSON_INCLUDE_DIRS ${XQ_WEB_RAPIDJSON})\n")
set(RapidJSON_DIR ${CMAKE_BINARY_DIR}/rapidjson-config CACHE PATH "" FORCE)

# The page: our own index.html around the canvas (Emscripten's page
# generator needs tools Debian lacks), the packed resources, the browser's
# persistent file system and its HTTP stack, a pool of ready threads as
# large as what the game starts at launch, the HTTP, host and engine
# workers (a thread started from the page's thread only runs once that
# thread yields, and the game waits for some at start; later ones, such as
# a review, are added as started: each ready one costs the page a worker's
# memory), memory that starts small and grows as the game needs it.
function(xq_web_page target)
  set(pre ${CMAKE_SOURCE_DIR}/web/pre.js)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${pre};${CMAKE_BINARY_DIR}/resources.stamp")
  target_link_options(${target} PRIVATE
    --pre-js ${pre}
    --preload-file ${XQ_WEB_RESOURCES}@/resources
    -lidbfs.js -sFETCH=1 -sFORCE_FILESYSTEM=1
    -sPTHREAD_POOL_SIZE=3 -sINITIAL_MEMORY=33554432 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString]
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 @${CMAKE_BINARY_DIR}/sdl-support.rsp)
  # What SDL2's own JavaScript calls (its port would add them); in a
  # response file, since the build's shell would take the names for
  # variables.
  file(WRITE ${CMAKE_BINARY_DIR}/sdl-support.rsp
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")
  # The notice pages open in a tab of their own, so they are served beside
  # the page too (scripts/build-web.sh gathers the site).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${XQ_WEB_RESOURCES}/host ${CMAKE_BINARY_DIR}/host)
endfunction()

# The native builds are the warnings gate (gcc, and clang in CI); here the
# same warnings are shown without stopping the page's build.
function(xq_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-inconsistent-missing-override
    -Wno-overloaded-virtual)
endfunction()
