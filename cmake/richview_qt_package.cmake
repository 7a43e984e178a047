# The rich-view widgets for Qt programs as a part of the installed library:
# their headers, the static libraries under them (richview_qt, with the HTML
# and RTF readers it loads pages and rich text with), the CMake targets
# (Quorix::richview_qt, found through find_package(QuorixRichView) with or
# without COMPONENTS Widgets) and a pkg-config file quorix-richview-qt.
#
# Like the rest of the library, all of it is the "richview-dev" component
# and left out of a plain `cmake --install`. Included after
# richview_package.cmake, whose folders and component it shares.

set(QUORIX_QT_PUBLIC_HEADERS
  richview_qt/rich_view_widget.h
  richview_qt/rich_view_edit_widget.h
)
foreach(header IN LISTS QUORIX_QT_PUBLIC_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${QUORIX_INCLUDE_SUBDIR}/${dir}
          COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
endforeach()

foreach(lib richview_qt richview_html richview_rtf)
  set_target_properties(${lib} PROPERTIES OUTPUT_NAME quorix_${lib} EXPORT_NAME ${lib})
  target_include_directories(${lib} INTERFACE $<INSTALL_INTERFACE:${QUORIX_INCLUDE_SUBDIR}>)
endforeach()
install(TARGETS richview_qt richview_html richview_rtf EXPORT QuorixRichViewQtTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
install(EXPORT QuorixRichViewQtTargets NAMESPACE Quorix:: DESTINATION ${QUORIX_CMAKE_DIR}
        COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)

# The examples build inside this tree from the same CMakeLists.txt as
# outside it: the names they link are here already.
add_library(Quorix::richview_qt ALIAS richview_qt)

configure_file(${PROJECT_SOURCE_DIR}/richview_qt/quorix-richview-qt.pc.in ${PROJECT_BINARY_DIR}/quorix-richview-qt.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorix-richview-qt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
