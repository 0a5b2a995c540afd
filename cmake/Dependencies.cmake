# Every third-party library comes from Debian's packages (see ./setup).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(hb_bullet INTERFACE)
target_include_directories(hb_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(hb_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(hb_thirdparty INTERFACE)
target_link_libraries(hb_thirdparty INTERFACE
    SDL2::SDL2 SDL2_mixer::SDL2_mixer SQLite::SQLite3 glm::glm nlohmann_json::nlohmann_json
    hb_bullet PkgConfig::EPOXY PkgConfig::STB Threads::Threads)
