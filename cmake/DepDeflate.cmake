# libdeflate (Debian's libdeflate-dev), as dep::deflate: the art cooker packs the atlas pages
# with it, tighter than zlib's best level, and the game inflates them with it, faster than zlib.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_DEFLATE REQUIRED IMPORTED_TARGET GLOBAL libdeflate)
add_library(dep::deflate ALIAS PkgConfig::DEP_DEFLATE)
