# The browser build's libraries: the wasm builds of scripts/build-web-libs.sh under SNIPER_WEB_DEPS
# and Debian's header-only packages, as the same targets the desktop build finds on the system.
set(SNIPER_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Prefix of the wasm libraries")
if(NOT EXISTS "${SNIPER_WEB_DEPS}/lib/libsqlite3.a" OR NOT EXISTS "${SNIPER_WEB_DEPS}/headers/glm")
  message(FATAL_ERROR "The wasm libraries are not built in ${SNIPER_WEB_DEPS}: run scripts/build-web-libs.sh")
endif()
# Ahead of the toolchain's own folder, whose SDL2 config asks for a port that would be downloaded.
list(PREPEND CMAKE_FIND_ROOT_PATH "${SNIPER_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${SNIPER_WEB_DEPS}")
# The page packs the content folder at /content (app/web/CMakeLists.txt).
set(SNIPER_CONTENT_PATH "/content")

# <coroutine> for the toolchain's C++ library, and the GL entry points (WebGL 2 is OpenGL ES 3.0).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/platform/compat/emscripten")
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(sniper_web_interface name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE "${SNIPER_WEB_DEPS}/headers" "${SNIPER_WEB_DEPS}/include")
  target_compile_definitions(${name} INTERFACE ${ARGN})
endfunction()
sniper_web_interface(nlohmann_json::nlohmann_json)
sniper_web_interface(fmt::fmt FMT_HEADER_ONLY)
sniper_web_interface(spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
sniper_web_interface(glm::glm)
sniper_web_interface(CLI11::CLI11)
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${SNIPER_WEB_DEPS}/lib/libsqlite3.a"
                                                 INTERFACE_INCLUDE_DIRECTORIES "${SNIPER_WEB_DEPS}/include")

set(TWEENY_INCLUDE_DIR "${SNIPER_WEB_DEPS}/headers" CACHE PATH "")
set(BULLET_INCLUDE_DIRS "${SNIPER_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${SNIPER_WEB_DEPS}/lib/libBulletDynamics.a" "${SNIPER_WEB_DEPS}/lib/libBulletCollision.a"
                     "${SNIPER_WEB_DEPS}/lib/libLinearMath.a")

# The renderer's GL header: epoxy on the desktop, the toolchain's GLES 3 header here.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE "${PROJECT_SOURCE_DIR}/platform/compat/emscripten/gl")

# The SDL libraries are static here; the client links them under their usual names.
foreach(sdl_lib SDL2 SDL2_ttf SDL2_mixer)
  set(${sdl_lib}_DIR "${SNIPER_WEB_DEPS}/lib/cmake/${sdl_lib}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 CONFIG REQUIRED)
foreach(sdl_lib SDL2_ttf SDL2_mixer)
  find_package(${sdl_lib} CONFIG REQUIRED)
  add_library(${sdl_lib}::${sdl_lib} INTERFACE IMPORTED)
  target_link_libraries(${sdl_lib}::${sdl_lib} INTERFACE ${sdl_lib}::${sdl_lib}-static)
endforeach()
