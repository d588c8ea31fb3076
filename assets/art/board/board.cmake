# The board picture, drawn by a script so that its grid follows the game's
# cell geometry exactly.
set(board_svg ${XQ_ASSET_WORK}/board/board.svg)
set(board_script ${CMAKE_CURRENT_SOURCE_DIR}/art/board/board.py)
add_custom_command(OUTPUT ${board_svg}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${XQ_ASSET_WORK}/board
  COMMAND ${Python3_EXECUTABLE} ${board_script} ${board_svg}
  DEPENDS ${board_script}
  VERBATIM)
xq_svg_to_png(${board_svg} ${XQ_RESOURCE_DIR}/images/board.png)
list(APPEND XQ_RESOURCE_OUTPUTS ${XQ_RESOURCE_DIR}/images/board.png)
