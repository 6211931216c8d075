# The bundle the program reads beside its executable, laid out next to tavo in
# the build folder and installed under a prefix with the same tree:
#   jsontavo/   the desktop configuration, translations, request templates,
#               format tags and library configurations (data/jsontavo/)
#   data/       the locations file and the data files of the library
#   locale/     tavo_<lang>.qm (built above) and Qt's own qtbase_/qt_<lang>.qm
#               where the system has them
#   manual/fr/  the user's manual
# Every file is copied by its own rule, so a build copies only what changed.

set(TAVO_INSTALL_DIR "." CACHE STRING
    "Folder under the install prefix that receives tavo and its bundle")

set(tavo_bundle_outputs "")

# Copies every file below `from` to the same place below `to`.
function(tavo_bundle_tree from to)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${from} ${from}/*)
    set(outputs "")
    foreach(rel IN LISTS files)
        get_filename_component(dir ${to}/${rel} DIRECTORY)
        add_custom_command(OUTPUT ${to}/${rel}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from}/${rel} ${to}/${rel}
            DEPENDS ${from}/${rel} VERBATIM)
        list(APPEND outputs ${to}/${rel})
    endforeach()
    set(tavo_bundle_outputs ${tavo_bundle_outputs} ${outputs} PARENT_SCOPE)
endfunction()

function(tavo_bundle_file from to)
    get_filename_component(dir ${to} DIRECTORY)
    add_custom_command(OUTPUT ${to}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${to}
        DEPENDS ${from} VERBATIM)
    set(tavo_bundle_outputs ${tavo_bundle_outputs} ${to} PARENT_SCOPE)
endfunction()

set(tavo_bundle_dir ${CMAKE_CURRENT_BINARY_DIR})
tavo_bundle_tree(${PROJECT_SOURCE_DIR}/data/jsontavo ${tavo_bundle_dir}/jsontavo)
tavo_bundle_file(${PROJECT_SOURCE_DIR}/data/Tavo-coor-regions.dat ${tavo_bundle_dir}/data/Tavo-coor-regions.dat)
foreach(folder ephem kernels eop obscodes constellations)
    tavo_bundle_tree(${PROJECT_SOURCE_DIR}/data/${folder} ${tavo_bundle_dir}/data/${folder})
endforeach()
tavo_bundle_tree(${PROJECT_SOURCE_DIR}/manual ${tavo_bundle_dir}/manual)

# Qt's own translations of the languages we translate (dialog buttons, file
# dialogs), from the system's Qt where the package that has them is installed.
find_path(TAVO_QT_TRANSLATIONS_DIR NAMES qtbase_de.qm qtbase_fr.qm
    PATHS /usr/share/qt5/translations /usr/share/qt/translations NO_DEFAULT_PATH)
foreach(ts IN LISTS tavo_ts)
    get_filename_component(base ${ts} NAME_WE)
    string(REPLACE "tavo_" "" lang ${base})
    foreach(qt qtbase qt)
        if(TAVO_QT_TRANSLATIONS_DIR AND EXISTS ${TAVO_QT_TRANSLATIONS_DIR}/${qt}_${lang}.qm)
            tavo_bundle_file(${TAVO_QT_TRANSLATIONS_DIR}/${qt}_${lang}.qm ${tavo_locale_dir}/${qt}_${lang}.qm)
        endif()
    endforeach()
endforeach()

add_custom_target(tavo_bundle ALL DEPENDS ${tavo_bundle_outputs})
add_dependencies(tavo tavo_bundle)

install(TARGETS tavo RUNTIME DESTINATION ${TAVO_INSTALL_DIR})
foreach(folder jsontavo data locale manual)
    install(DIRECTORY ${tavo_bundle_dir}/${folder} DESTINATION ${TAVO_INSTALL_DIR})
endforeach()
set(TAVO_BUNDLE_DIR ${tavo_bundle_dir} CACHE INTERNAL "Folder of tavo and its bundle in the build tree")
