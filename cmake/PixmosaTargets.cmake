# Helpers that give every target of the suite the same flags, warnings and
# precompiled Qt headers.

add_library(pixmosa_warnings INTERFACE)
target_compile_options(pixmosa_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local)
if(PIXMOSA_WERROR)
  target_compile_options(pixmosa_warnings INTERFACE -Werror)
endif()
target_compile_definitions(pixmosa_warnings INTERFACE
  QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY)

set(PIXMOSA_PCH_HEADERS
  <QtCore/QString> <QtCore/QByteArray> <QtCore/QVariant> <QtCore/QList>
  <QtCore/QHash> <QtCore/QMap> <QtCore/QObject> <QtCore/QDateTime>
  <memory> <functional> <optional> <vector> <string>)

function(pixmosa_apply_common target)
  target_link_libraries(${target} PRIVATE pixmosa_warnings)
  target_precompile_headers(${target} PRIVATE ${PIXMOSA_PCH_HEADERS})
endfunction()

# pixmosa_library(<name> [SHARED] SOURCES ... [PUBLIC_LINKS ...] [PRIVATE_LINKS ...])
# A library whose public headers live in include/ of its folder.
function(pixmosa_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  pixmosa_apply_common(${name})
endfunction()

# pixmosa_test(<name> SOURCES ... LINKS ...)
# One test program per source folder; each test case runs in its own process so
# that process-wide singletons start fresh, with temporary HOME and XDG folders.
function(pixmosa_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pixmosa_test_support ${ARG_LINKS})
  pixmosa_apply_common(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
