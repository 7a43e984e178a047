# The rich-view component as a library for other programs: the shared
# library libquorix-richview (richview with its HTML and RTF readers, on
# pictures, on platform), its public headers, a CMake package
# (find_package(QuorixRichView), the target Quorix::richview) with a version
# file, and a pkg-config file.
#
# Two install components, as Debian splits a library, both excluded from a
# plain `cmake --install` so that the programs' package stays free of them:
#   richview       the library's run-time file and its SONAME link
#   richview-dev   headers, the link for the linker, CMake and pkg-config
#                  files, the reference pages and the example's sources
#   cmake --install build/release --component richview --prefix PREFIX
#   cmake --install build/release --component richview-dev --prefix PREFIX

include(CMakePackageConfigHelpers)

set(QUORIX_RUNTIME_COMPONENT richview)
set(QUORIX_DEV_COMPONENT richview-dev)
set(QUORIX_INCLUDE_SUBDIR ${CMAKE_INSTALL_INCLUDEDIR}/quorix)
set(QUORIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QuorixRichView)

# The one list of the installed headers: what a program needs to build a
# document, show it and react to its jumps and hints. That is the control
# (with the focus moves it takes), its style sheet, the document's items, the
# pictures it shows (GIF and JPEG), the background it is painted on, and the
# platform headers for the window, the graphics and the files around it.
# Everything else is the library's own and not installed: the layout (the
# formatted document, its drawing lines, hot areas, measuring and line
# breaking), the control's document data and the animators; a *_p.h beside
# an installed header holds the private part of what that header declares.
# The test richview_public_headers_closed (every header here includes only
# headers here) reads this list, and the check that each compiles alone
# (below) is made from it.
set(QUORIX_PUBLIC_HEADERS
  richview/control/rich_view.h
  richview/control/rich_view_edit.h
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
  richview/document/item_range.h
  richview/document/picture_items.h
  richview/document/rv_data.h
  richview/document/rv_error.h
  richview/document/rv_types.h
  richview/document/tag.h
  richview/layout/background.h
  richview/print/page_setup.h
  richview/print/rich_view_printing.h
  pictures/gif_image.h
  pictures/jpeg_image.h
  platform/canvas.h
  platform/clipboard.h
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
  # The document's import and export: our own format, plain text, HTML pages
  # and rich text, each read and written.
  richview/formats/document_format.h
  richview/formats/document_reader.h
  richview/formats/document_writer.h
  richview/formats/format_error.h
  richview/formats/paste_format.h
  richview/formats/plain_text.h
  richview/formats/staged_document.h
  richview/formats/rtf_writer.h
  richview/formats/rtf_reader.h
  richview/formats/html_reader.h
  richview/formats/html_writer.h
  # The mark on what the shared library exports.
  platform/export.h
)
# The Qt widgets' headers (richview_qt_package.cmake installs them): they
# include Qt Widgets' own besides these.
set(QUORIX_QT_PUBLIC_HEADERS
  richview_qt/rich_view_widget.h
  richview_qt/rich_view_edit_widget.h
)
foreach(header IN LISTS QUORIX_PUBLIC_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${QUORIX_INCLUDE_SUBDIR}/${dir}
          COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/richview_public_headers.txt "${QUORIX_PUBLIC_HEADERS};${QUORIX_QT_PUBLIC_HEADERS}")

# The version a program built on the library can report; the project's own
# code has it as a compile definition, but an installed header cannot rely on that.
set(QUORIX_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/richview/version.h.in ${QUORIX_GENERATED_INCLUDE_DIR}/richview/version.h @ONLY)
install(FILES ${QUORIX_GENERATED_INCLUDE_DIR}/richview/version.h DESTINATION ${QUORIX_INCLUDE_SUBDIR}/richview
        COMPONENT ${QUORIX_DEV_COMPONENT} EXCLUDE_FROM_ALL)
target_include_directories(richview PUBLIC $<BUILD_INTERFACE:${QUORIX_GENERATED_INCLUDE_DIR}>)

# The static libraries keep names of their own, which say whose they are in
# a build folder.
foreach(lib richview pictures platform)
  set_target_properties(${lib} PROPERTIES OUTPUT_NAME quorix_${lib})
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/shared_library.cmake)
# The HTML parser under the HTML reader, seen here as richview/ sees it.
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
# The headers are C++20: a program that links the library is compiled as
# C++20 (at least) without setting a standard of its own. The libraries under
# the parts are the library's own business: programs link only it.
quorix_add_shared_library(richview_shared
  OUTPUT_NAME quorix-richview
  EXPORT_NAME richview
  PARTS platform pictures richview richview_html richview_rtf richview_qt
  VERSION_SCRIPT ${PROJECT_SOURCE_DIR}/richview/abi/quorix-richview.map
  PRIVATE_LIBS Qt6::Gui Qt6::Widgets Qt6::PrintSupport PkgConfig::FRIBIDI PkgConfig::GUMBO JPEG::JPEG ZLIB::ZLIB
               ${CMAKE_DL_LIBS}
  RUNTIME_COMPONENT ${QUORIX_RUNTIME_COMPONENT}
  DEV_COMPONENT ${QUORIX_DEV_COMPONENT})
target_include_directories(richview_shared PUBLIC $<BUILD_INTERFACE:${QUORIX_GENERATED_INCLUDE_DIR}>)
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

# Each installed header compiles alone, as a program that includes only it
# sees it: the listed headers are copied, at build time, into a folder laid
# out as the installed include folder (nothing else in it but the generated
# version header), and an object library holds one translation unit per
# header that includes just it, with only that folder on its include path.
# It is built with the rest, so an edit that leaves a header short of an
# include fails the build, and the suite spends no time on it.
if(QUORIX_TESTS)
  set(alone_dir ${PROJECT_BINARY_DIR}/public_headers_alone)
  set(alone_copies "")
  set(alone_units "")
  # A header taken off the list must not linger among the copies.
  file(REMOVE_RECURSE ${alone_dir}/include)
  foreach(header IN LISTS QUORIX_PUBLIC_HEADERS QUORIX_QT_PUBLIC_HEADERS)
    add_custom_command(OUTPUT ${alone_dir}/include/${header}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/${header} ${alone_dir}/include/${header}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${header} VERBATIM)
    list(APPEND alone_copies ${alone_dir}/include/${header})
    string(MAKE_C_IDENTIFIER ${header} unit)
    file(CONFIGURE OUTPUT ${alone_dir}/${unit}.cpp CONTENT "#include \"${header}\"\n")
    list(APPEND alone_units ${alone_dir}/${unit}.cpp)
  endforeach()
  add_custom_command(OUTPUT ${alone_dir}/include/richview/version.h
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUORIX_GENERATED_INCLUDE_DIR}/richview/version.h
                             ${alone_dir}/include/richview/version.h
                     DEPENDS ${QUORIX_GENERATED_INCLUDE_DIR}/richview/version.h VERBATIM)
  add_custom_target(richview_public_headers_copy DEPENDS ${alone_copies} ${alone_dir}/include/richview/version.h)
  add_library(richview_public_headers_alone OBJECT ${alone_units})
  add_dependencies(richview_public_headers_alone richview_public_headers_copy)
  # The project's own include path (the source tree) is set for the whole
  # folder: this target replaces it, so that only the copies can be found.
  set_target_properties(richview_public_headers_alone PROPERTIES INCLUDE_DIRECTORIES ${alone_dir}/include)
  # Qt's headers for the widgets' (the other headers never include Qt's:
  # scripts/check-layers.py sees to that).
  target_include_directories(richview_public_headers_alone SYSTEM PRIVATE
                             $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_features(richview_public_headers_alone PRIVATE cxx_std_20)
endif()

# What the shared library exports is exactly its committed symbol list
# (scripts/library-symbols.py says how to refresh it). The list is that of
# the optimised build the package ships; a sanitizer's build adds its own.
if(QUORIX_TESTS AND NOT QUORIX_SANITIZE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME richview_exported_symbols
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/library-symbols.py --check
                   $<TARGET_FILE:richview_shared> ${PROJECT_SOURCE_DIR}/richview/abi/quorix-richview.symbols)
endif()
