# add_program_folders(PATTERN...) adds each matching folder that has a CMakeLists.txt. The folder's name becomes a
# target that builds its programs: cmake --build build --target prismatic
function(add_program_folders)
    foreach(pattern IN LISTS ARGN)
        file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern}/CMakeLists.txt)
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            cmake_path(GET folder FILENAME THALWEG_FAMILY)
            add_custom_target(${THALWEG_FAMILY})
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# add_family_library(NAME SOURCE...) holds what several programs of a family share.
function(add_family_library name)
    add_library(${name} STATIC ${ARGN})
    target_link_libraries(${name} PUBLIC thalweg_hydraulics)
endfunction()

# add_programs(NAME... [USING LIBRARY...]) builds bin/NAME from name.cpp, which defines thalweg::name_main().
function(add_programs)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "USING")
    foreach(name IN LISTS arg_UNPARSED_ARGUMENTS)
        string(TOLOWER ${name} stem)
        add_library(${stem}_code OBJECT ${stem}.cpp)
        target_link_libraries(${stem}_code PUBLIC thalweg_hydraulics ${arg_USING})
        add_twin(${name} OF ${name})
    endforeach()
endfunction()

# add_twin(NAME OF PROGRAM) delivers the code of PROGRAM as bin/NAME.
function(add_twin name of program)
    string(TOLOWER ${program} stem)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/main.cpp.in ${name}_start.cpp @ONLY)
    add_executable(${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}_start.cpp)
    target_link_libraries(${name} PRIVATE ${stem}_code)
    target_link_options(${name} PRIVATE ${THALWEG_PROGRAM_LINK_OPTIONS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    add_dependencies(${THALWEG_FAMILY} ${name})
    set_property(GLOBAL APPEND PROPERTY THALWEG_PROGRAMS ${name})
    install(TARGETS ${name})
endfunction()
