# Copies the files of SOURCE into DEST that DEST does not have yet, so that settings the program
# has written beside the executable (KeySetting.csv, backups) survive a rebuild.
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(f IN LISTS files)
    if(NOT EXISTS "${DEST}/${f}")
        get_filename_component(dir "${DEST}/${f}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        file(COPY "${SOURCE}/${f}" DESTINATION "${dir}")
    endif()
endforeach()
