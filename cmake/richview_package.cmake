# The rich-view component as a library for other programs: its public
# headers, the three static libraries it is made of (richview on pictures on
# platform), a CMake package (find_package(QuorixRichView), the target
# Quorix::richview) with a version file, and a pkg-config file.
#
# All of it is the "richview-dev" install component and excluded from a plain
# `cmake --install`, so the programs' Debian package stays free of it:
#   cmake --install build/release --component richview-dev --prefix PREFIX

include(CMakePackageConfigHelpers)

set(QUORIX_DEV_COMPONENT richview-dev)
set(QUORIX_INCLUDE_SUBDIR ${CMAKE_INSTALL_INCLUDEDIR}/quorix)
set(QUORIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QuorixRichView)

# What a user needs to build a document and show it: the control, its style
# sheet, the document's items, the pictures it shows (GIF and JPEG), and the
# platform headers for the window, the graphics and the files around it. The
# control's declaration reaches a few layout headers (the formatted data it
# derives from, the drawing lines it keeps); the layout's own machinery (line
# breaking, the layout settings) is not installed. The test
# richview_public_headers_closed checks that every header in this list
# includes only headers in it.
set(QUORIX_PUBLIC_HEADERS
  richview/control/rich_view.h
  richview/control/control_data.h
  richview/control/scroller.h
  richview/control/item_focus.h
  richview/styles/rv_style.h
  richview/styles/borders.h
  richview/styles/collection.h
  richview/styles/custom_info.h
  richview/styles/font_info.h
  richview/styles/list_info.h
  richview/styles/para_info.h
  richview/styles/screen_and_device.h
  richview/styles/style_templates.h
  richview/styles/style_types.h
  richview/styles/tab_infos.h
  richview/styles/text_encoding.h
  richview/document/checkpoint.h
  richview/document/item_animation.h
  richview/document/item_info.h
  richview/document/item_list.h
  richview/document/picture_items.h
  richview/document/rv_data.h
  richview/document/rv_error.h
  richview/document/rv_types.h
  richview/document/tag.h
  richview/animation/animator.h
  richview/animation/animator_list.h
  richview/layout/background.h
  richview/layout/draw_lines.h
  richview/layout/font_info_cache.h
  richview/layout/format_params.h
  richview/layout/formatted_data.h
  richview/layout/jump_info.h
  richview/layout/screen_and_device.h
  richview/layout/text_measure.h
  pictures/gif_image.h
  pictures/jpeg_image.h
  platform/canvas.h
  platform/controls.h
  platform/cursors.h
  platform/custom_control.h
  platform/errors.h
  platform/files.h
  platform/format.h
  platform/graphics.h
  platform/image_list.h
  platform/input.h
  platform/sets.h
  platform/streams.h
  platform/text.h
  platform/types.h
  # The document's import and export: our own format and plain text.
  richview/formats/document_format.h
  richview/formats/document_reader.h
  richview/formats/document_writer.h
  richview/formats/format_error.h
  richview/formats/plain_text.h
  richview/formats/staged_document.h
)
foreach(header IN LISTS QUORIX_PUBLIC_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${QUORIX_INCLUDE_SUBDIR}/${dir}
          COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/richview_public_headers.txt "${QUORIX_PUBLIC_HEADERS}")

# The version a program built on the library can report; the project's own
# code has it as a compile definition, but an installed header cannot rely on that.
set(QUORIX_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/richview/version.h.in ${QUORIX_GENERATED_INCLUDE_DIR}/richview/version.h @ONLY)
install(FILES ${QUORIX_GENERATED_INCLUDE_DIR}/richview/version.h DESTINATION ${QUORIX_INCLUDE_SUBDIR}/richview
        COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
target_include_directories(richview PUBLIC $<BUILD_INTERFACE:${QUORIX_GENERATED_INCLUDE_DIR}>)

# Static archives with names of their own: a bare libplatform.a would clash
# in a shared library folder.
# The headers are C++20: a program that links the library is compiled as
# C++20 (at least) without setting a standard of its own.
foreach(lib richview pictures platform)
  set_target_properties(${lib} PROPERTIES OUTPUT_NAME quorix_${lib} EXPORT_NAME ${lib})
  target_compile_features(${lib} PUBLIC cxx_std_20)
  target_include_directories(${lib} INTERFACE $<INSTALL_INTERFACE:${QUORIX_INCLUDE_SUBDIR}>)
endforeach()
install(TARGETS richview pictures platform EXPORT QuorixRichViewTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
install(EXPORT QuorixRichViewTargets NAMESPACE Quorix:: DESTINATION ${QUORIX_CMAKE_DIR}
        COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QuorixRichViewConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuorixRichViewConfig.cmake INSTALL_DESTINATION ${QUORIX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuorixRichViewConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuorixRichViewConfig.cmake ${PROJECT_BINARY_DIR}/QuorixRichViewConfigVersion.cmake
        DESTINATION ${QUORIX_CMAKE_DIR} COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)

# pkg-config: the prefix is found from the file's own place, so a staged
# install (--prefix elsewhere) works as well as the configured one.
file(RELATIVE_PATH QUORIX_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/richview/quorix-richview.pc.in ${PROJECT_BINARY_DIR}/quorix-richview.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorix-richview.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)

add_test(NAME richview_public_headers_closed
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DLIST=${PROJECT_BINARY_DIR}/richview_public_headers.txt
                 -P ${PROJECT_SOURCE_DIR}/cmake/check_public_headers.cmake)
