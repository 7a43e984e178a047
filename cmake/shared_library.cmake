# A shared library made of static libraries the project builds anyway.
#
# The project's own programs, tests and benchmarks link the static libraries,
# since they use internals. Programs of other projects link the shared one,
# which is linked from the very same object files: the static parts are
# compiled position-independent with hidden symbols, so each source file is
# compiled once and the shared library costs one link. Only what carries
# QUORIX_RICHVIEW_EXPORT (platform/export.h) is visible outside it.
#
# -fno-semantic-interposition lets the compiler keep inlining and calling
# directly the exported functions inside the library, as it does for a
# program, instead of assuming that another library may replace them: what
# position-independent code would otherwise cost.
#
#   quorix_add_shared_library(TARGET
#     OUTPUT_NAME name          # libNAME.so
#     EXPORT_NAME name          # the CMake package's Quorix::NAME
#     PARTS static...           # the static libraries it is made of
#     VERSION_SCRIPT file       # the linker's list of what it exports
#     PRIVATE_LIBS target...    # what those parts link (not seen by users)
#     PUBLIC_LIBS target...     # other shared libraries its headers stand on
#     RUNTIME_COMPONENT comp    # the .so.X.Y.Z and its SONAME link
#     DEV_COMPONENT comp)       # the unversioned link for the linker
#
# The version is the project's; the SONAME is the project's major.minor
# version (QUORIX_SOVERSION).

# While the major version is 0 any minor release may change the ABI, and the
# SONAME must change whenever the ABI does (Debian's policy, which names the
# runtime package after it). So the SONAME carries major.minor:
# libquorix-richview.so.0.1, in the package libquorix-richview0.1, so that
# programs built on 0.1 never load an incompatible 0.2, and both can be
# installed side by side. Patch releases keep the ABI and the SONAME, as the
# CMake package's SameMinorVersion compatibility says. From 1.0 on, the
# SONAME will be the major version alone.
set(QUORIX_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})

function(quorix_add_shared_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT_NAME;EXPORT_NAME;VERSION_SCRIPT;RUNTIME_COMPONENT;DEV_COMPONENT"
                        "PARTS;PRIVATE_LIBS;PUBLIC_LIBS")
  set(objects "")
  foreach(part IN LISTS arg_PARTS)
    set_target_properties(${part} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${part} PRIVATE -fno-semantic-interposition)
    list(APPEND objects $<TARGET_OBJECTS:${part}>)
  endforeach()

  add_library(${target} SHARED ${objects})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${arg_OUTPUT_NAME}
    EXPORT_NAME ${arg_EXPORT_NAME}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${QUORIX_SOVERSION}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${arg_VERSION_SCRIPT})
  # Every symbol resolved at link time (nothing left for the program to
  # supply), and only the libraries it really calls recorded as needed.
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--as-needed -Wl,--version-script=${arg_VERSION_SCRIPT})
  target_link_libraries(${target} PRIVATE ${arg_PRIVATE_LIBS} PUBLIC ${arg_PUBLIC_LIBS})
  # The parts' include paths and C++ standard, without linking them: users
  # see the installed include folder.
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${QUORIX_INCLUDE_SUBDIR}>)

  install(TARGETS ${target} EXPORT QuorixRichViewTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${arg_RUNTIME_COMPONENT}
                  NAMELINK_COMPONENT ${arg_DEV_COMPONENT} EXCLUDE_FROM_ALL)
endfunction()
