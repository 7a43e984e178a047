# The rich-view widgets for Qt programs as a part of the installed library:
# their headers, the target Quorix::richview_qt (found through
# find_package(QuorixRichView COMPONENTS Widgets)) and a pkg-config file
# quorix-richview-qt. Their code is in the shared library itself
# (richview_package.cmake lists richview_qt among its parts), so that a
# program has one copy of the platform layer's state however it uses the
# component; the target adds what a program that includes the widgets'
# headers needs besides: Qt Widgets.
#
# Like the rest of the library's interface, all of it is the "richview-dev"
# component. Included after richview_package.cmake, whose folders and
# components it shares.

# Their headers, listed with the component's (richview_package.cmake).
foreach(header IN LISTS QUORIX_QT_PUBLIC_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${QUORIX_INCLUDE_SUBDIR}/${dir}
          COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
endforeach()

add_library(richview_qt_interface INTERFACE)
set_target_properties(richview_qt_interface PROPERTIES EXPORT_NAME richview_qt)
target_link_libraries(richview_qt_interface INTERFACE richview_shared Qt6::Widgets)
install(TARGETS richview_qt_interface EXPORT QuorixRichViewTargets COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)

# The examples build inside this tree from the same CMakeLists.txt as
# outside it: the names they link are here already.
add_library(Quorix::richview_qt ALIAS richview_qt)

configure_file(${PROJECT_SOURCE_DIR}/richview_qt/quorix-richview-qt.pc.in ${PROJECT_BINARY_DIR}/quorix-richview-qt.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorix-richview-qt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
