# The two files of the covered-screen blur, looked up by name at run time.
foreach(name bloor.vsh bloor.fsh)
  add_custom_command(OUTPUT ${XQ_RESOURCE_DIR}/shaders/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/shaders/${name}
            ${XQ_RESOURCE_DIR}/shaders/${name}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shaders/${name}
    VERBATIM)
  list(APPEND XQ_RESOURCE_OUTPUTS ${XQ_RESOURCE_DIR}/shaders/${name})
endforeach()
