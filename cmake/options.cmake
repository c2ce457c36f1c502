# How everything is compiled (thalweg_options) and how the programs are linked (THALWEG_PROGRAM_LINK_OPTIONS).

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

add_library(thalweg_options INTERFACE)
target_include_directories(thalweg_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(thalweg_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wdouble-promotion
    $<$<BOOL:${THALWEG_WERROR}>:-Werror>
    # GCC 12 sees overlapping copies in sound string concatenations.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
    -ffp-contract=off # no fused multiply-add: every machine prints the same figures
    -fno-math-errno -fno-exceptions -ffunction-sections -fdata-sections
)

include(CheckLinkerFlag)
if(THALWEG_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    target_compile_options(thalweg_options INTERFACE ${sanitizers} -O1 -g1)
    target_compile_definitions(thalweg_options INTERFACE _GLIBCXX_ASSERTIONS)
    target_link_options(thalweg_options INTERFACE ${sanitizers})
else()
    # Most runs take less time than loading the shared C++ library would.
    set(lean -static -Wl,--gc-sections)
    check_linker_flag(CXX "${lean}" THALWEG_CAN_LINK_STATICALLY)
    if(THALWEG_CAN_LINK_STATICALLY)
        set(THALWEG_PROGRAM_LINK_OPTIONS ${lean} $<$<CONFIG:Release>:-s>)
    endif()
endif()
