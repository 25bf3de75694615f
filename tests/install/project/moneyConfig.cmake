# The money package: money::money, which brings tvnum::tvnum with it.
include(CMakeFindDependencyMacro)
find_dependency(tvnum CONFIG)
include("${CMAKE_CURRENT_LIST_DIR}/moneyTargets.cmake")
