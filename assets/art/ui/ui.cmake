# The interface pictures: one script writes every SVG (backgrounds, panels,
# buttons in three states, icons, shop pictures, banners, map plaques), each
# is rasterised on its own into <name>.png under the resource root: shared
# pictures under images/, those with English words under en/images/.
set(ui_src ${CMAKE_CURRENT_SOURCE_DIR}/art/ui)
set(ui_work ${XQ_ASSET_WORK}/ui)
set(ui_scripts ${ui_src}/ui.py ${ui_src}/style.py ${ui_src}/icons.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ui_scripts})
execute_process(COMMAND ${Python3_EXECUTABLE} ${ui_src}/ui.py --list
  OUTPUT_VARIABLE ui_names OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)

set(ui_svgs "")
foreach(name ${ui_names})
  list(APPEND ui_svgs ${ui_work}/${name}.svg)
endforeach()
add_custom_command(OUTPUT ${ui_svgs}
  COMMAND ${Python3_EXECUTABLE} ${ui_src}/ui.py ${ui_work}
  DEPENDS ${ui_scripts}
  COMMENT "Writing the interface drawings"
  VERBATIM)

foreach(name ${ui_names})
  xq_svg_to_png(${ui_work}/${name}.svg ${XQ_RESOURCE_DIR}/${name}.png)
  list(APPEND XQ_RESOURCE_OUTPUTS ${XQ_RESOURCE_DIR}/${name}.png)
endforeach()
