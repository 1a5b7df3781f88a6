# Link dependencies of each kit and game folder. A folder without sources yet is skipped.
set(SNIPER_KIT_DEPS_store SQLite::SQLite3)
set(SNIPER_KIT_DEPS_physics bullet)
set(SNIPER_KIT_DEPS_ui tweeny)
if(NOT EMSCRIPTEN)
  set(SNIPER_KIT_DEPS_clock ICU::uc ICU::i18n)
endif()

foreach(kit IN LISTS SNIPER_MODULES)
  if(NOT kit STREQUAL "engine")
    sniper_module(${kit} platform/${kit} engine ${SNIPER_KIT_DEPS_${kit}})
  endif()
endforeach()

foreach(folder state mission controls hud frontend economy ads settings)
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(folder_sources)
    sniper_module(game_${folder} ${folder} ${SNIPER_MODULES})
    list(APPEND SNIPER_GAME_MODULES game_${folder})
  endif()
endforeach()

# Everything the simulator, the tests and the benchmarks link.
add_library(sniper_all INTERFACE)
foreach(m IN LISTS SNIPER_MODULES SNIPER_GAME_MODULES)
  target_link_libraries(sniper_all INTERFACE ${m} $<TARGET_OBJECTS:${m}>)
endforeach()
