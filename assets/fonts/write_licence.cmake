# Writes the licence file that ships beside a font: where the font comes
# from, what was done to it, and the licence text of its Debian package.
file(READ ${LICENCE} text)
get_filename_component(collection ${COLLECTION} NAME)
get_filename_component(package_dir ${LICENCE} DIRECTORY)
get_filename_component(package ${package_dir} NAME)
file(WRITE ${OUTPUT}
"${NAME} is face ${FACE} of the font collection ${collection} from the Debian\n"
"package ${package}, taken out of the collection into a single-face file and\n"
"cut down to the characters this game shows with the subsetter of fontTools;\n"
"the outlines of those characters are unchanged. Its copyright and licence\n"
"follow.\n\n"
"${text}")
