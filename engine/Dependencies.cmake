# Libraries of the drawing, image, font, audio and data parts of the engine.
pkg_check_modules(ENGINE_DEPS REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer egl glesv2 libpng libjpeg freetype2 fontconfig zlib libmpg123)
find_package(nlohmann_json REQUIRED)
target_link_libraries(engine PUBLIC PkgConfig::ENGINE_DEPS nlohmann_json::nlohmann_json)
