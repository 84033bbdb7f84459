# The standard pictures every Album keeps in "___Lib/_STD_" (album page backgrounds, the picture
# of a missing thumbnail, the placeholders of rows and files without a picture) and the program's
# icon, drawn by our own generator when the program is built. They land in the build folder's
# share/, laid out as an installed program has them, so that the program and the tests built
# here find them as the installed program finds its own (app/programpictures.cpp).
set(KELVARA_STANDARD_PICTURES_DIR ${PROJECT_BINARY_DIR}/share/kelvara/standard)
set(KELVARA_ICON_FILE ${PROJECT_BINARY_DIR}/share/icons/hicolor/256x256/apps/kelvara.png)
set(kelvara_standard_picture_names
    A.frv A1.frv A2.frv 000_blank.jpg 000_video.png 000_sound.jpg 000_film.png
    000_PIC.sph 000_video.sph 000_sound.sph 000_film.sph 000_PPL_B.sph 000_PPL_group.sph
    000_object.sph 000_event.sph 000_DOC.sph 000_others.sph)
list(TRANSFORM kelvara_standard_picture_names PREPEND ${KELVARA_STANDARD_PICTURES_DIR}/
     OUTPUT_VARIABLE KELVARA_STANDARD_PICTURES)

add_executable(make_standard_pictures ${PROJECT_SOURCE_DIR}/resources/standard/make_standard_pictures.cpp)
target_link_libraries(make_standard_pictures PRIVATE Qt6::Gui)
# A sanitized build's generator must not fail the build over the platform's own allocations
# that live until exit.
add_custom_command(OUTPUT ${KELVARA_STANDARD_PICTURES} ${KELVARA_ICON_FILE}
                   COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
                           $<TARGET_FILE:make_standard_pictures> ${KELVARA_STANDARD_PICTURES_DIR} ${KELVARA_ICON_FILE}
                   DEPENDS make_standard_pictures
                   COMMENT "Drawing the standard pictures" VERBATIM)
add_custom_target(kelvara_standard_pictures ALL DEPENDS ${KELVARA_STANDARD_PICTURES} ${KELVARA_ICON_FILE})
# The program, and every test that builds it, finds them made.
add_dependencies(kelvara kelvara_standard_pictures)
add_dependencies(kelvara_app kelvara_standard_pictures)
