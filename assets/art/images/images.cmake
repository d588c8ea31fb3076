# Every SVG under art/images becomes the PNG of the same relative name under
# images/ (art/images/ui/button.svg -> images/ui/button.png). Pictures that
# share a drawing come from an .svg.in template with a .cmake list beside it.
set(images_src ${CMAKE_CURRENT_SOURCE_DIR}/art/images)
file(GLOB_RECURSE image_svgs CONFIGURE_DEPENDS ${images_src}/*.svg)
foreach(svg ${image_svgs})
  file(RELATIVE_PATH rel ${images_src} ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel ${rel})
  xq_svg_to_png(${svg} ${XQ_RESOURCE_DIR}/images/${rel})
  list(APPEND XQ_RESOURCE_OUTPUTS ${XQ_RESOURCE_DIR}/images/${rel})
endforeach()
