# CLI11, whose headers are plain C++, from the machine's package for a cross build (the page,
# Windows). Only CLI11's own folder: the rest of the machine's headers are not for that compiler.
find_path(CELWHEEL_CLI11_HEADERS CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(cli11_headers ${CMAKE_BINARY_DIR}/cli11-headers)
file(COPY ${CELWHEEL_CLI11_HEADERS}/CLI DESTINATION ${cli11_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${cli11_headers})
