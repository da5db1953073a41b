# libdbus from pkg-config (Debian's libdbus-1-dev), as the imported target dep::dbus: the
# desktop's notification service is spoken to over the session bus.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_DBUS REQUIRED IMPORTED_TARGET GLOBAL dbus-1)
add_library(dep::dbus ALIAS PkgConfig::DEP_DBUS)
