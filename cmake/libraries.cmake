# The installed libraries. packages.txt names the Debian package of each.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Vocabulary: any file may use these.
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)

# Only src/platform may use these. The Lua modules are named as plain libraries: their pkg-config files would pull in
# the C build of Lua beside the C++ one.
pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
  lua5.1-c++
  sdl2 glesv2 freetype2 stb tinyobjloader
  bullet
  openal libavcodec libavformat libavutil libswresample libswscale
  libcurl
  libcrypto libzip pugixml)
set(LUA_MODULES lua5.1-bitop lua5.1-cjson lua5.1-lpeg lua5.1-socket)

# The programs' own.
find_package(CLI11 REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
