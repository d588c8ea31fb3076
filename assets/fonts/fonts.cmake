# Fonts from the Debian font packages (scripts/install-deps.sh installs them):
# one pair of faces, a bold serif for titles, mode plaques and the main
# buttons, and a clear sans face for labels and texts with its bold cut for
# the other buttons. Each face is taken out of its
# collection and cut down by pyftsubset to the characters the game can show
# in it, with its licence beside it. The sans face also keeps the 3,755
# common characters of GB2312 level 1, since it shows texts the game does not
# ship (server messages, gift texts); the other two show only shipped texts,
# and a character outside a subset falls back to a system face when drawn.
find_program(XQ_PYFTSUBSET pyftsubset REQUIRED)
set(fonts_src ${CMAKE_CURRENT_SOURCE_DIR}/fonts)
set(fonts_out ${XQ_RESOURCE_DIR}/fonts)
set(fonts_work ${XQ_ASSET_WORK}/fonts)

# Every file a shown text can come from: layouts, packs, configuration and the
# string literals of the game and the gift server.
file(GLOB_RECURSE xq_text_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/ini/* ${CMAKE_SOURCE_DIR}/assets/lang/* ${CMAKE_SOURCE_DIR}/assets/splash/*
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.inc
  ${CMAKE_SOURCE_DIR}/tools/giftserver/*.cpp ${CMAKE_SOURCE_DIR}/tools/giftserver/*.h)
foreach(chars shipped common)
  set(option "")
  if(chars STREQUAL "common")
    set(option --common)
  endif()
  add_custom_command(OUTPUT ${fonts_work}/${chars}.txt
    COMMAND ${Python3_EXECUTABLE} ${fonts_src}/shown_characters.py ${option}
            ${fonts_work}/${chars}.txt ${CMAKE_SOURCE_DIR}
    DEPENDS ${fonts_src}/shown_characters.py ${xq_text_sources}
    COMMENT "Listing the characters of the ${chars} font subset"
    VERBATIM)
endforeach()

# output        collection path                                       face  characters  licence (Debian copyright file)
set(XQ_FONTS
  serif.ttf     /usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc   2 shipped /usr/share/doc/fonts-noto-cjk/copyright
  sans.ttf      /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc 2 common  /usr/share/doc/fonts-noto-cjk/copyright
  sans-bold.ttf /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc    2 shipped /usr/share/doc/fonts-noto-cjk/copyright)

list(LENGTH XQ_FONTS count)
math(EXPR last "${count} - 1")
foreach(first RANGE 0 ${last} 5)
  set(k ${first})
  foreach(field name collection face chars licence)
    list(GET XQ_FONTS ${k} ${field})
    math(EXPR k "${k} + 1")
  endforeach()
  if(NOT EXISTS ${collection})
    message(FATAL_ERROR "Font ${collection} is missing: run scripts/install-deps.sh")
  endif()
  string(REGEX REPLACE "\\.ttf$" "" stem ${name})
  # The outline of the missing-glyph box is kept: it is what a character
  # outside the subset shows when no system face has it either.
  add_custom_command(OUTPUT ${fonts_out}/${name} ${fonts_out}/${stem}.LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts_out}
    COMMAND ${XQ_PYFTSUBSET} ${collection} --font-number=${face}
            --text-file=${fonts_work}/${chars}.txt --notdef-outline --drop-tables+=FFTM
            --output-file=${fonts_out}/${name}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DCOLLECTION=${collection} -DFACE=${face}
            -DLICENCE=${licence} -DOUTPUT=${fonts_out}/${stem}.LICENSE.txt
            -P ${fonts_src}/write_licence.cmake
    DEPENDS ${collection} ${licence} ${fonts_work}/${chars}.txt ${fonts_src}/write_licence.cmake
    COMMENT "Cutting font ${name} out of ${collection}"
    VERBATIM)
  list(APPEND XQ_RESOURCE_OUTPUTS ${fonts_out}/${name} ${fonts_out}/${stem}.LICENSE.txt)
endforeach()
