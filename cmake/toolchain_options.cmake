# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# GCC 12 reports overlapping copies inside std::string's own concatenation when it optimises, hence -Wno-restrict.
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers
                    -Wno-restrict -Werror)

set(OSTRADA_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(OSTRADA_SANITIZE)
  # Instrumented code makes GCC's flow analysis see uninitialised reads that are not there. Asio has fences,
  # which ThreadSanitizer warns that it ignores; we rely on none.
  add_compile_options(-fsanitize=${OSTRADA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -Wno-maybe-uninitialized -Wno-tsan -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${OSTRADA_SANITIZE})
endif()

option(OSTRADA_FUZZ "Build the fuzz targets for libFuzzer, and all code with the coverage that it follows" OFF)
if(OSTRADA_FUZZ)
  # Every program then needs the coverage hooks, which tests/fuzz/edge_counters.cpp gives.
  add_compile_options(-fsanitize-coverage=trace-pc,trace-cmp)
  add_library(coverage-hooks STATIC ${PROJECT_SOURCE_DIR}/tests/fuzz/edge_counters.cpp)
  link_libraries(coverage-hooks)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # With paths taken as relative, two checkouts share their results.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()
add_link_options(LINKER:--as-needed)
