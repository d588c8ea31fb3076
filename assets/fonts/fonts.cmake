# Fonts from the Debian font packages (scripts/install-deps.sh installs them):
# the calligraphic face for titles, pieces and the gift-code field, and a
# clear sans face for labels. Each is taken out of its collection as a plain
# single-face file, with its licence beside it.
set(fonts_src ${CMAKE_CURRENT_SOURCE_DIR}/fonts)
set(fonts_out ${XQ_RESOURCE_DIR}/fonts)

# output   collection path                                      face  licence (Debian copyright file)
set(XQ_FONTS
  lishu.ttf /usr/share/fonts/truetype/arphic/ukai.ttc             0 /usr/share/doc/fonts-arphic-ukai/copyright
  sans.ttf  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc 2 /usr/share/doc/fonts-noto-cjk/copyright
  sans-bold.ttf /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc 2 /usr/share/doc/fonts-noto-cjk/copyright)

list(LENGTH XQ_FONTS count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 4)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  math(EXPR l "${i} + 3")
  list(GET XQ_FONTS ${i} name)
  list(GET XQ_FONTS ${j} collection)
  list(GET XQ_FONTS ${k} face)
  list(GET XQ_FONTS ${l} licence)
  if(NOT EXISTS ${collection})
    message(FATAL_ERROR "Font ${collection} is missing: run scripts/install-deps.sh")
  endif()
  string(REGEX REPLACE "\\.ttf$" "" stem ${name})
  add_custom_command(OUTPUT ${fonts_out}/${name} ${fonts_out}/${stem}.LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts_out}
    COMMAND ${Python3_EXECUTABLE} ${fonts_src}/extract_face.py ${collection} ${face} ${fonts_out}/${name}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DCOLLECTION=${collection} -DFACE=${face}
            -DLICENCE=${licence} -DOUTPUT=${fonts_out}/${stem}.LICENSE.txt
            -P ${fonts_src}/write_licence.cmake
    DEPENDS ${collection} ${licence} ${fonts_src}/extract_face.py ${fonts_src}/write_licence.cmake
    COMMENT "Taking font ${name} out of ${collection}"
    VERBATIM)
  list(APPEND XQ_RESOURCE_OUTPUTS ${fonts_out}/${name} ${fonts_out}/${stem}.LICENSE.txt)
endforeach()
