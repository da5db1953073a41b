# GoogleTest, as dep::gtest.
include_guard(GLOBAL)
find_package(GTest REQUIRED)
add_library(dep_gtest INTERFACE)
target_link_libraries(dep_gtest INTERFACE GTest::gtest GTest::gtest_main)
add_library(dep::gtest ALIAS dep_gtest)
