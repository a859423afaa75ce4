# The Windows cross build takes nlohmann-json from Debian's package (nlohmann-json3-dev). Its
# CMake package would put all of /usr/include on the cross compiler's path, where the Linux
# headers would shadow MinGW's; a folder holding only the nlohmann headers is used instead.
find_path(QUILLON_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(quillon_json_dir ${CMAKE_BINARY_DIR}/nlohmann-json/include)
file(MAKE_DIRECTORY ${quillon_json_dir})
file(CREATE_LINK ${QUILLON_NLOHMANN_INCLUDE}/nlohmann ${quillon_json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${quillon_json_dir})
