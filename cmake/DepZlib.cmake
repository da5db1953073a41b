# zlib (Debian's zlib1g-dev), as dep::zlib: the art cooker compresses the atlas pages with it.
include_guard(GLOBAL)
find_package(ZLIB REQUIRED)
add_library(dep::zlib ALIAS ZLIB::ZLIB)
