# CLI11 and nlohmann's JSON, whose headers are plain C++, from the machine's packages for a cross
# build (the page, Windows). Only their own folders: the rest of the machine's headers are not for
# that compiler.
find_path(CELWHEEL_CLI11_HEADERS CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(cli11_headers ${CMAKE_BINARY_DIR}/cli11-headers)
file(COPY ${CELWHEEL_CLI11_HEADERS}/CLI DESTINATION ${cli11_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${cli11_headers})

find_path(CELWHEEL_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_headers ${CMAKE_BINARY_DIR}/json-headers)
file(COPY ${CELWHEEL_JSON_HEADERS}/nlohmann DESTINATION ${json_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${json_headers})
