# The generators the build runs: fontgen (the font tables of the platform
# library) and icons (the programs' icons, drawn with their own graphics
# on the headless backend). Both land in <build>/tools. Sets
# FONTGEN_COMMAND and ICONS_COMMAND for the rules that run them.
find_package(ZLIB REQUIRED)

add_executable(fontgen ${VELKORIN_ROOT}/tools/fontgen.cpp)
target_link_libraries(fontgen PRIVATE ZLIB::ZLIB)
target_include_directories(fontgen PRIVATE ${VELKORIN_ROOT})

add_executable(icons ${VELKORIN_ROOT}/tools/icons.cpp)
target_link_libraries(icons PRIVATE duel_lib expr platform_headless)

set_target_properties(fontgen icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(FONTGEN_COMMAND fontgen)
set(ICONS_COMMAND icons)
