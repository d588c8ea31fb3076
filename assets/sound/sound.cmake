# Sound effects and the background music under audio/sound/, each made by
# its own sox script (MP3 through lame). The extension of each name is the
# one the game asks for.
set(sound_src ${CMAKE_CURRENT_SOURCE_DIR}/sound)
set(sound_out ${XQ_RESOURCE_DIR}/audio/sound)
set(XQ_SOUNDS
  effects/select.wav effects/move.wav effects/capture.wav effects/illegal.wav
  effects/jiangju.wav effects/gamewin.wav effects/gamelose.wav
  effects/button.mp3 effects/shop_open.mp3 effects/shop_close.mp3
  effects/buying.mp3 effects/exchange.mp3
  music/bg.mp3)

foreach(sound ${XQ_SOUNDS})
  get_filename_component(name ${sound} NAME)
  string(REGEX REPLACE "\\.[a-z0-9]+$" ".sh" script ${sound})
  add_custom_command(OUTPUT ${sound_out}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sound_out}
    COMMAND bash ${sound_src}/${script} ${sound_out}/${name}
    DEPENDS ${sound_src}/${script} ${sound_src}/lib.sh
    COMMENT "Making sound ${name}"
    VERBATIM)
  list(APPEND XQ_RESOURCE_OUTPUTS ${sound_out}/${name})
endforeach()
