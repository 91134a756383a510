# Installs the program with the D-Bus service file that lets the session bus start it, in its
# automation mode, for a caller asking for Quillfile.QFSession. Included by the top CMakeLists.
include(GNUInstallDirs)
set(QF_PROGRAM_FILE ${CMAKE_INSTALL_FULL_BINDIR}/quillfile)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Quillfile.QFSession.service.in
               ${CMAKE_BINARY_DIR}/dist/Quillfile.QFSession.service @ONLY)
install(TARGETS quillfile RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/dist/Quillfile.QFSession.service
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)
