# Layouts, configuration and language packs, copied as they are: every file
# under ini/, lang/ and splash/ lands at the same place in the search root.
file(GLOB_RECURSE xq_layout_files CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_SOURCE_DIR}/ini/*
  ${CMAKE_CURRENT_SOURCE_DIR}/lang/*
  ${CMAKE_CURRENT_SOURCE_DIR}/splash/*)
foreach(name ${xq_layout_files})
  add_custom_command(OUTPUT ${XQ_RESOURCE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${XQ_RESOURCE_DIR}/${name}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}
    VERBATIM)
  list(APPEND XQ_RESOURCE_OUTPUTS ${XQ_RESOURCE_DIR}/${name})
endforeach()
