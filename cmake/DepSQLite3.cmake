# SQLite3 from pkg-config, as the imported target dep::sqlite3.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_SQLITE3 REQUIRED IMPORTED_TARGET GLOBAL sqlite3)
add_library(dep::sqlite3 ALIAS PkgConfig::DEP_SQLITE3)
