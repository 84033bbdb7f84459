# cmake --install: the program in bin/, its standard pictures under share/kelvara/standard (where
# the program looks for them beside its bin folder), and its desktop entry and icon where a
# freedesktop desktop's menu finds them.
install(TARGETS kelvara RUNTIME DESTINATION bin)
# The video and sound decoder the program loads at its first video (found beside bin/).
install(TARGETS kelvara_mediadecoder LIBRARY DESTINATION lib/kelvara)
install(FILES ${KELVARA_STANDARD_PICTURES} DESTINATION share/kelvara/standard)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/kelvara.desktop DESTINATION share/applications)
install(FILES ${KELVARA_ICON_FILE} DESTINATION share/icons/hicolor/256x256/apps)

# A build with shared libraries (the test build) installs them as the program's own, found from
# the program and from each other wherever the prefix lies.
if(KELVARA_SHARED_LIBS)
  get_property(kelvara_libraries GLOBAL PROPERTY KELVARA_LIBRARIES)
  install(TARGETS ${kelvara_libraries} LIBRARY DESTINATION lib/kelvara)
  set_target_properties(kelvara PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/kelvara")
  set_target_properties(${kelvara_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
