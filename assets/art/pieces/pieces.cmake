# The sprite sheet "games.plist": the fifteen piece frames in the order of the
# piece table (red king to red pawn, the blank placeholder, black king to
# black pawn), the two board markers and the legal-move dot and ring.
set(XQ_PIECE_RED "#b0151c")
set(XQ_PIECE_BLACK "#1c1511")
# frame  character  ink
set(XQ_PIECES
  8  帥 ${XQ_PIECE_RED}
  9  仕 ${XQ_PIECE_RED}
  10 相 ${XQ_PIECE_RED}
  11 傌 ${XQ_PIECE_RED}
  12 俥 ${XQ_PIECE_RED}
  13 炮 ${XQ_PIECE_RED}
  14 兵 ${XQ_PIECE_RED}
  16 將 ${XQ_PIECE_BLACK}
  17 士 ${XQ_PIECE_BLACK}
  18 象 ${XQ_PIECE_BLACK}
  19 馬 ${XQ_PIECE_BLACK}
  20 車 ${XQ_PIECE_BLACK}
  21 砲 ${XQ_PIECE_BLACK}
  22 卒 ${XQ_PIECE_BLACK})

set(pieces_src ${CMAKE_CURRENT_SOURCE_DIR}/art/pieces)
set(pieces_work ${XQ_ASSET_WORK}/pieces)
set(sheet_frames "")

list(LENGTH XQ_PIECES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR c "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET XQ_PIECES ${i} FRAME)
  list(GET XQ_PIECES ${c} CHAR)
  list(GET XQ_PIECES ${k} INK)
  set(SEED ${FRAME})  # each disc its own grain
  configure_file(${pieces_src}/piece.svg.in ${pieces_work}/${FRAME}.svg @ONLY)
  xq_svg_to_png(${pieces_work}/${FRAME}.svg ${pieces_work}/${FRAME}.png)
  list(APPEND sheet_frames ${pieces_work}/${FRAME}.png)
endforeach()

foreach(pair blank:15 select:select indicator:indicator dot:dot ring:ring)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 source)
  list(GET pair 1 frame)
  xq_svg_to_png(${pieces_src}/${source}.svg ${pieces_work}/${frame}.png)
  list(APPEND sheet_frames ${pieces_work}/${frame}.png)
endforeach()

add_custom_command(
  OUTPUT ${XQ_RESOURCE_DIR}/games.png ${XQ_RESOURCE_DIR}/games.plist
  COMMAND ${CMAKE_COMMAND} -E make_directory ${XQ_RESOURCE_DIR}
  COMMAND $<TARGET_FILE:xq-packer> ${XQ_RESOURCE_DIR}/games.png ${XQ_RESOURCE_DIR}/games.plist
          ${sheet_frames}
  DEPENDS xq-packer ${sheet_frames}
  COMMENT "Packing the sprite sheet games.plist"
  VERBATIM)
list(APPEND XQ_RESOURCE_OUTPUTS ${XQ_RESOURCE_DIR}/games.png ${XQ_RESOURCE_DIR}/games.plist)
