# Helpers that give every target of the suite the same flags, warnings and
# precompiled Qt headers.

add_library(pixmosa_warnings INTERFACE)
target_compile_options(pixmosa_warnings INTERFACE -Wall -Wextra -Wpedantic
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> # clang has no -Wshadow=local
  # FFmpeg's and PipeWire's macros expand to C's compound literals and GNU
  # statement expressions, which clang's -Wpedantic reports where they are used.
  $<$<CXX_COMPILER_ID:Clang>:-Wno-c99-extensions -Wno-gnu-statement-expression>)
# GCC takes every file of a batch for a header, and a test
# fixture of an anonymous namespace used as a base would be reported as though
# a header declared it.
if(PIXMOSA_UNITY_BUILD)
  target_compile_options(pixmosa_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()
if(PIXMOSA_WERROR)
  target_compile_options(pixmosa_warnings INTERFACE -Werror)
endif()
target_compile_definitions(pixmosa_warnings INTERFACE
  QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY)
# Every target compiles with -pthread, not only those whose pkg-config flags ask
# for it: the suite is threaded throughout, and the macro it defines (_REENTRANT)
# must be the same in the shared precompiled headers as in each compile.
target_compile_options(pixmosa_warnings INTERFACE -pthread)

# Precompiled headers. GCC takes a precompiled header only into a compile with
# the same code generation and the same macros the headers test, and the
# visibility it was made with sticks to the inline functions it declares; so one
# is built per header set and visibility and shared (REUSE_FROM) by every target
# alike. Programs share the libraries' header: Qt makes all its users compile
# with -fPIC, so a program's -fPIE never takes effect. CORE holds QtCore and the
# standard library; WIDGETS adds QtGui and QtWidgets for the interface targets;
# TESTS adds to CORE the printers of Qt values in test failures, which every
# source of a test program must see alike (tests/support).
set(PIXMOSA_PCH_CORE_HEADERS
  <QtCore/QString> <QtCore/QByteArray> <QtCore/QVariant> <QtCore/QList>
  <QtCore/QHash> <QtCore/QMap> <QtCore/QObject> <QtCore/QDateTime>
  <memory> <functional> <optional> <vector> <string>)
set(PIXMOSA_PCH_WIDGETS_HEADERS ${PIXMOSA_PCH_CORE_HEADERS}
  <QtGui/QColor> <QtGui/QFont> <QtGui/QImage> <QtGui/QPainter> <QtGui/QPainterPath>
  <QtGui/QPixmap> <QtGui/QKeyEvent> <QtWidgets/QWidget> <QtWidgets/QApplication>)
set(PIXMOSA_PCH_TESTS_HEADERS ${PIXMOSA_PCH_CORE_HEADERS} <testsupport/QtPrinters.h>)
set(PIXMOSA_PCH_CORE_LINKS Qt6::Core)
set(PIXMOSA_PCH_WIDGETS_LINKS Qt6::Core Qt6::Gui Qt6::Widgets)
set(PIXMOSA_PCH_TESTS_LINKS Qt6::Core)
set(PIXMOSA_PCH_TESTS_INCLUDES "${PROJECT_SOURCE_DIR}/tests/support/include")

# A test program's own code is set-up and checks: compiled unoptimised it takes
# about half the time, while the libraries under test keep the build type's
# optimisation. The test header set is made with the same level, as GCC takes a
# precompiled header only into compiles of the level it was made with.
set(PIXMOSA_TEST_OPTIMIZATION "-O0" CACHE STRING
  "Optimisation of the test programs' own sources in optimised builds (empty: the build type's)")
set(PIXMOSA_TEST_OPTIONS
  $<$<AND:$<BOOL:${PIXMOSA_TEST_OPTIMIZATION}>,$<CONFIG:Release,RelWithDebInfo,MinSizeRel>>:${PIXMOSA_TEST_OPTIMIZATION}>)

# The holders: one small target per header set and visibility that builds the
# header and nothing else (its one source is empty), built only when used.
set(PIXMOSA_PCH_SOURCE "${CMAKE_BINARY_DIR}/pixmosa_pch.cpp")
file(CONFIGURE OUTPUT "${PIXMOSA_PCH_SOURCE}"
  CONTENT "// Compiled only to carry the suite's precompiled headers.\n")
foreach(set IN ITEMS CORE WIDGETS TESTS)
  foreach(visibility IN ITEMS default hidden)
    string(TOLOWER "pixmosa_pch_${set}_${visibility}" holder)
    add_library(${holder} OBJECT EXCLUDE_FROM_ALL "${PIXMOSA_PCH_SOURCE}")
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${holder} PRIVATE pixmosa_warnings ${PIXMOSA_PCH_${set}_LINKS})
    target_include_directories(${holder} PRIVATE ${PIXMOSA_PCH_${set}_INCLUDES})
    target_precompile_headers(${holder} PRIVATE ${PIXMOSA_PCH_${set}_HEADERS})
    if(set STREQUAL "TESTS")
      target_compile_options(${holder} PRIVATE ${PIXMOSA_TEST_OPTIONS})
    endif()
    if(visibility STREQUAL "hidden")
      set_target_properties(${holder} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
  endforeach()
endforeach()

# pixmosa_apply_common(<target> [PCH CORE|WIDGETS|TESTS])
# Warnings, definitions and the shared precompiled headers (CORE unless told).
function(pixmosa_apply_common target)
  cmake_parse_arguments(ARG "" "PCH" "" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH CORE)
  endif()
  if(NOT ARG_PCH MATCHES "^(CORE|WIDGETS|TESTS)$")
    message(FATAL_ERROR "pixmosa_apply_common(${target}): no header set PCH ${ARG_PCH}")
  endif()
  target_link_libraries(${target} PRIVATE pixmosa_warnings)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(NOT visibility STREQUAL "hidden")
    set(visibility default)
  endif()
  string(TOLOWER "pixmosa_pch_${ARG_PCH}_${visibility}" holder)
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# pixmosa_library(<name> [SHARED [EXPORT_ALL]] SOURCES ... [PUBLIC_LINKS ...] [PRIVATE_LINKS ...]
#                 [PCH CORE|WIDGETS])
# A library whose public headers live in include/ of its folder.
# A SHARED library exports only what its export macro marks, unless EXPORT_ALL is
# given: the platform layer exports everything, so that each of its process-wide
# objects exists once however many frameworks and programs link it.
function(pixmosa_library name)
  cmake_parse_arguments(ARG "SHARED;EXPORT_ALL" "PCH" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
    if(NOT ARG_EXPORT_ALL)
      set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  pixmosa_apply_common(${name} PCH ${ARG_PCH})
endfunction()

# pixmosa_test(<name> SOURCES ... LINKS ... [FRESH_PROCESS <filter>])
# One test program per source folder, run whole by ctest as one test of that
# name: its output ends with the list of failing cases, and one case runs alone
# with `bin/<name> --gtest_filter=Suite.Case`. The test main gives every case a
# temporary HOME and XDG folders and the user defaults kept there
# (tests/support). FRESH_PROCESS names, as a Google Test filter, the cases that
# need a process of their own because they go through state a library keeps
# for the life of the process and no test can reset (the D-Bus connections Qt
# and GLib make once); ctest runs each of those alone, under its own name.
# ALONE names, the same way, the cases that measure how a real-time output
# keeps up: each runs in a process of its own with no other test beside it
# (RUN_SERIAL), as a busy machine would make it miss what it measures.
function(pixmosa_test name)
  cmake_parse_arguments(ARG "" "FRESH_PROCESS;ALONE" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pixmosa_test_support ${ARG_LINKS})
  pixmosa_apply_common(${name} PCH TESTS)
  target_compile_options(${name} PRIVATE ${PIXMOSA_TEST_OPTIONS})
  set(environment "QT_QPA_PLATFORM=offscreen")
  if(NOT ARG_FRESH_PROCESS STREQUAL "*")
    set(apart ${ARG_FRESH_PROCESS} ${ARG_ALONE})
    list(JOIN apart ":" apart)
    set(filter)
    if(apart)
      set(filter "--gtest_filter=-${apart}")
    endif()
    add_test(NAME ${name} COMMAND ${name} ${filter})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  endif()
  if(ARG_FRESH_PROCESS)
    gtest_discover_tests(${name}
      TEST_FILTER "${ARG_FRESH_PROCESS}"
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
  endif()
  if(ARG_ALONE)
    gtest_discover_tests(${name}
      TEST_FILTER "${ARG_ALONE}"
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120 RUN_SERIAL TRUE)
  endif()
endfunction()

# The build number written into every bundle's Info.plist as @PIXMOSA_BUILD_NUMBER@.
set(PIXMOSA_BUILD_NUMBER "1" CACHE STRING "Build number written into the bundles' Info.plist")

# pixmosa_library_resources(<variable> <library>...)
# Sets <variable> to the resource files the libraries carry (their
# PIXMOSA_RESOURCES), in the order named, for a program's bundle.
function(pixmosa_library_resources variable)
  set(resources)
  foreach(library ${ARGN})
    get_target_property(library_resources ${library} PIXMOSA_RESOURCES)
    if(library_resources)
      list(APPEND resources ${library_resources})
    endif()
  endforeach()
  set(${variable} ${resources} PARENT_SCOPE)
endfunction()

# pixmosa_bundle_resources(<program> INFO_PLIST <template> [RESOURCES <files...>] [NO_INSTALL])
# Gives a program its bundle: the Info.plist template, configured with
# @PROJECT_VERSION@ and @PIXMOSA_BUILD_NUMBER@, and the resource files are copied
# into ${PIXMOSA_RESOURCE_ROOT}/<program>/ when the program is built and installed
# to share/pixmosa/<program>/, where platform::Bundle::mainBundle() looks for them.
# NO_INSTALL is for programs that are not installed, such as tests.
function(pixmosa_bundle_resources program)
  cmake_parse_arguments(ARG "NO_INSTALL" "INFO_PLIST" "RESOURCES" ${ARGN})
  if(NOT ARG_INFO_PLIST)
    message(FATAL_ERROR "pixmosa_bundle_resources(${program}): INFO_PLIST is required")
  endif()
  set(bundle_dir "${PIXMOSA_RESOURCE_ROOT}/${program}")
  set(configured_plist "${CMAKE_CURRENT_BINARY_DIR}/${program}.bundle/Info.plist")
  configure_file("${ARG_INFO_PLIST}" "${configured_plist}" @ONLY)

  set(sources "${configured_plist}")
  set(outputs "${bundle_dir}/Info.plist")
  foreach(resource IN LISTS ARG_RESOURCES)
    cmake_path(ABSOLUTE_PATH resource BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    cmake_path(GET resource FILENAME resource_name)
    list(APPEND sources "${resource}")
    list(APPEND outputs "${bundle_dir}/${resource_name}")
  endforeach()

  add_custom_command(OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${bundle_dir}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${sources} "${bundle_dir}"
    DEPENDS ${sources}
    COMMENT "Copying the bundle of ${program}"
    VERBATIM)
  add_custom_target(${program}_bundle ALL DEPENDS ${outputs})
  if(TARGET ${program})
    add_dependencies(${program} ${program}_bundle)
  endif()

  if(NOT ARG_NO_INSTALL)
    install(FILES ${sources} DESTINATION "share/pixmosa/${program}")
  endif()
endfunction()

# pixmosa_install_shared_libraries(<libraries>)
# Installs the shared libraries among libraries to the suite's private folder
# lib/pixmosa/ (PIXMOSA_INSTALL_LIBRARY_DIR), each once however many programs
# link it; each finds the others it links beside itself.
function(pixmosa_install_shared_libraries libraries)
  foreach(library IN LISTS libraries)
    get_target_property(type ${library} TYPE)
    get_property(installed GLOBAL PROPERTY PIXMOSA_INSTALLED_LIBRARIES)
    if(type STREQUAL "SHARED_LIBRARY" AND NOT library IN_LIST installed)
      set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
      install(TARGETS ${library} LIBRARY DESTINATION "${PIXMOSA_INSTALL_LIBRARY_DIR}")
      set_property(GLOBAL APPEND PROPERTY PIXMOSA_INSTALLED_LIBRARIES ${library})
    endif()
  endforeach()
endfunction()

# pixmosa_worker_program(<name> SOURCES ... [LINKS ...] [WHOLE_LIBRARIES ...])
# A program that the suite's programs start for work of theirs, never a user:
# bin/<name> without a bundle or desktop entry, installed with the shared
# libraries it links. WHOLE_LIBRARIES as for pixmosa_program().
function(pixmosa_worker_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;WHOLE_LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_link_options(${name} PRIVATE ${PIXMOSA_PROGRAM_LINK_OPTIONS})
  pixmosa_apply_common(${name})
  foreach(library IN LISTS ARG_WHOLE_LIBRARIES)
    set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
  endforeach()
  install(TARGETS ${name} RUNTIME DESTINATION bin)
  pixmosa_linked_project_libraries(${name} linked)
  pixmosa_install_shared_libraries("${linked}")
endfunction()

set(PIXMOSA_DESKTOP_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/PixmosaProgram.desktop.in")

# The actions of a desktop entry with DESKTOP_HELPER_ACTIONS: the helper's
# commands (shared/defaults' KLHotKeyCommandLine), as "id|name|arguments".
set(PIXMOSA_HELPER_DESKTOP_ACTIONS
  "capture-screen|Capture Fullscreen|--capture screen"
  "capture-timed|Capture Fullscreen with Delay|--capture timed"
  "capture-area|Capture Selection|--capture area"
  "capture-window|Capture Window or Object|--capture window"
  "capture-menu|Capture Menu|--capture menu"
  "record-screen|Record Fullscreen|--record screen"
  "record-area|Record Selection|--record area"
  "stop-recording|Stop Recording|--stop-recording")

# The "Actions" key (appended to extra) and the action groups (into groups)
# of PIXMOSA_HELPER_DESKTOP_ACTIONS, each running the helper installed in bin/.
function(pixmosa_helper_desktop_actions extra groups)
  set(ids "")
  set(text "")
  foreach(action IN LISTS PIXMOSA_HELPER_DESKTOP_ACTIONS)
    string(REPLACE "|" ";" fields "${action}")
    list(GET fields 0 id)
    list(GET fields 1 title)
    list(GET fields 2 arguments)
    string(APPEND ids "${id};")
    string(APPEND text "\n[Desktop Action ${id}]\nName=${title}\nExec=@PIXMOSA_INSTALLED_BIN@/PixmosaHelper ${arguments}\n")
  endforeach()
  set(${extra} "${${extra}}Actions=${ids}\n" PARENT_SCOPE)
  set(${groups} "${text}" PARENT_SCOPE)
endfunction()

# pixmosa_program(<name> SOURCES ... [LINKS ...] [WHOLE_LIBRARIES ...]
#                 INFO_PLIST <template> [RESOURCES ...]
#                 DESKTOP_ID <id> DESKTOP_NAME <text> [DESKTOP_COMMENT <text>] [DESKTOP_HIDDEN]
#                 [DESKTOP_EXEC_ARGUMENTS <field codes>] [DESKTOP_ICON <svg>] [DESKTOP_MIME_TYPES <types...>]
#                 [DESKTOP_HELPER_ACTIONS])
# One of the suite's programs: the executable bin/<name>; its bundle in
# share/pixmosa/<name>/, the Info.plist template with the resources given and
# those of every library it links (their PIXMOSA_RESOURCES); its desktop entry
# share/applications/<id>.desktop (hidden from menus with DESKTOP_HIDDEN), with
# the field codes after the program (DESKTOP_EXEC_ARGUMENTS, "%U" for files and
# addresses), the MIME types it opens (x-scheme-handler/<scheme> for URL
# schemes) and its icon, installed as share/icons/hicolor/scalable/apps/<id>.svg
# and copied beside the entry in the build tree; with DESKTOP_HELPER_ACTIONS the
# helper's commands as the entry's actions. All
# of it is installed to the same places, with the shared libraries it links in
# lib/pixmosa/. WHOLE_LIBRARIES are static libraries the program links (through LINKS)
# whose classes register themselves by name: linked whole, and once.
function(pixmosa_program name)
  cmake_parse_arguments(ARG "DESKTOP_HIDDEN;DESKTOP_HELPER_ACTIONS"
    "INFO_PLIST;DESKTOP_ID;DESKTOP_NAME;DESKTOP_COMMENT;DESKTOP_EXEC_ARGUMENTS;DESKTOP_ICON"
    "SOURCES;LINKS;WHOLE_LIBRARIES;RESOURCES;DESKTOP_MIME_TYPES" ${ARGN})
  foreach(required INFO_PLIST DESKTOP_ID DESKTOP_NAME)
    if(NOT ARG_${required})
      message(FATAL_ERROR "pixmosa_program(${name}): ${required} is required")
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_link_options(${name} PRIVATE ${PIXMOSA_PROGRAM_LINK_OPTIONS})
  pixmosa_apply_common(${name} PCH WIDGETS)
  install(TARGETS ${name} RUNTIME DESTINATION bin)

  pixmosa_linked_project_libraries(${name} linked)
  # Set as an override, so that the library is linked once, and whole, however
  # many of the program's libraries link it.
  foreach(library IN LISTS ARG_WHOLE_LIBRARIES)
    if(NOT library IN_LIST linked)
      message(FATAL_ERROR "pixmosa_program(${name}): ${library} is to be linked whole but nothing links it")
    endif()
    set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
  endforeach()
  pixmosa_library_resources(library_resources ${linked})
  set(resources ${ARG_RESOURCES} ${library_resources})
  pixmosa_install_shared_libraries("${linked}")
  list(REMOVE_DUPLICATES resources)
  pixmosa_bundle_resources(${name} INFO_PLIST "${ARG_INFO_PLIST}" RESOURCES ${resources})

  set(PIXMOSA_DESKTOP_NAME "${ARG_DESKTOP_NAME}")
  set(PIXMOSA_DESKTOP_COMMENT "${ARG_DESKTOP_COMMENT}")
  # The program's path is known only when installing (cmake --install --prefix):
  # the entry made now keeps a placeholder that the install fills in.
  set(PIXMOSA_DESKTOP_EXEC "@PIXMOSA_INSTALLED_BIN@/${name}")
  if(ARG_DESKTOP_EXEC_ARGUMENTS)
    string(APPEND PIXMOSA_DESKTOP_EXEC " ${ARG_DESKTOP_EXEC_ARGUMENTS}")
  endif()
  set(PIXMOSA_DESKTOP_EXTRA "")
  if(ARG_DESKTOP_MIME_TYPES)
    list(JOIN ARG_DESKTOP_MIME_TYPES ";" mime_types)
    string(APPEND PIXMOSA_DESKTOP_EXTRA "MimeType=${mime_types};\n")
  endif()
  if(ARG_DESKTOP_ICON)
    string(APPEND PIXMOSA_DESKTOP_EXTRA "Icon=${ARG_DESKTOP_ID}\n")
    set(icon_file "${CMAKE_BINARY_DIR}/share/icons/hicolor/scalable/apps/${ARG_DESKTOP_ID}.svg")
    configure_file("${ARG_DESKTOP_ICON}" "${icon_file}" COPYONLY)
    install(FILES "${icon_file}" DESTINATION share/icons/hicolor/scalable/apps)
  endif()
  set(PIXMOSA_DESKTOP_ACTIONS "")
  if(ARG_DESKTOP_HELPER_ACTIONS)
    pixmosa_helper_desktop_actions(PIXMOSA_DESKTOP_EXTRA PIXMOSA_DESKTOP_ACTIONS)
  endif()
  string(REPLACE "\n" "
" PIXMOSA_DESKTOP_EXTRA "${PIXMOSA_DESKTOP_EXTRA}")
  string(REPLACE "\n" "
" PIXMOSA_DESKTOP_ACTIONS "${PIXMOSA_DESKTOP_ACTIONS}")
  if(ARG_DESKTOP_HIDDEN)
    set(PIXMOSA_DESKTOP_NO_DISPLAY true)
  else()
    set(PIXMOSA_DESKTOP_NO_DISPLAY false)
  endif()
  set(desktop_template "${CMAKE_CURRENT_BINARY_DIR}/${name}.bundle/${ARG_DESKTOP_ID}.desktop.in")
  configure_file("${PIXMOSA_DESKTOP_TEMPLATE}" "${desktop_template}" @ONLY)
  set(desktop_file "${CMAKE_CURRENT_BINARY_DIR}/${name}.bundle/installed/${ARG_DESKTOP_ID}.desktop")
  install(CODE "
    set(PIXMOSA_INSTALLED_BIN \"\${CMAKE_INSTALL_PREFIX}/bin\")
    configure_file(\"${desktop_template}\" \"${desktop_file}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE FILES \"${desktop_file}\")")
endfunction()

# The folder the main application loads its site plug-ins from, beside bin/.
set(PIXMOSA_PLUGINS_DIR "${CMAKE_BINARY_DIR}/lib/pixmosa/plugins")

# pixmosa_site_plugin(<name> SOURCES ... [LINKS ...] [PRINCIPAL_CLASS <class>]
#                     [OUTPUT_DIRECTORY <dir>] [NO_INSTALL])
# A site plug-in: the bundle <name>.plugin holding the module library <name>.so
# and an Info.plist naming it (CFBundleExecutable) and the principal class (the
# plug-in's root object), in the plug-ins folder (lib/pixmosa/plugins), where it
# is also installed. OUTPUT_DIRECTORY puts the bundle elsewhere (bundles that
# tests place themselves); a bundle without PRINCIPAL_CLASS names none.
function(pixmosa_site_plugin name)
  cmake_parse_arguments(ARG "NO_INSTALL" "PRINCIPAL_CLASS;OUTPUT_DIRECTORY" "SOURCES;LINKS" ${ARGN})
  set(output_dir "${PIXMOSA_PLUGINS_DIR}")
  if(ARG_OUTPUT_DIRECTORY)
    set(output_dir "${ARG_OUTPUT_DIRECTORY}")
  endif()
  set(bundle_dir "${output_dir}/${name}.plugin")
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE shared_sitecontract ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY "${bundle_dir}"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    INSTALL_RPATH "$ORIGIN/../..")
  pixmosa_apply_common(${name})
  set(principal "")
  if(ARG_PRINCIPAL_CLASS)
    set(principal "\t<key>NSPrincipalClass</key>\n\t<string>${ARG_PRINCIPAL_CLASS}</string>\n")
  endif()
  file(CONFIGURE OUTPUT "${bundle_dir}/Info.plist" CONTENT [[<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key>
	<string>org.pixmosa.plugin.${name}</string>
	<key>CFBundleExecutable</key>
	<string>${name}.so</string>
${principal}</dict>
</plist>
]])
  if(NOT ARG_NO_INSTALL)
    install(TARGETS ${name} LIBRARY DESTINATION "lib/pixmosa/plugins/${name}.plugin")
    install(FILES "${bundle_dir}/Info.plist" DESTINATION "lib/pixmosa/plugins/${name}.plugin")
  endif()
endfunction()
