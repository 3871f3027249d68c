# The icon is drawn once, as org.vpagly.VPagly.svg; every PNG is rendered from it at build time.
#
# vpagly_add_icon_resource(TARGET): renders the PNGs into <build>/icons/hicolor/NxN/apps/, where
# the install rules take them from, and puts the window's and the tray's icon into TARGET's Qt
# resource as :/icons/vpagly.png with @2x, @3x and @4x versions beside it: QIcon loads the one
# that matches the screen's scale, so the icon stays sharp at 200 % and above.
#
# Called from the folder whose target holds the resource: the resource's build rule can only
# depend on files that a rule of the same folder makes.

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert renders the icon: install librsvg2-bin")
endif()

set(VPAGLY_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/org.vpagly.VPagly.svg)
# The sizes the icon theme installs; 96 is also the resource's @3x of 32.
set(VPAGLY_ICON_SIZES 16 22 24 32 48 64 96 128 256)

function(vpagly_add_icon_resource target)
    set(pngs)
    foreach(size IN LISTS VPAGLY_ICON_SIZES)
        set(dir ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
        set(png ${dir}/org.vpagly.VPagly.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
                    ${VPAGLY_ICON_SVG}
            DEPENDS ${VPAGLY_ICON_SVG}
            COMMENT "Rendering the icon at ${size} px"
            VERBATIM)
        list(APPEND pngs ${png})
        set(png_${size} ${png})
    endforeach()
    # The sizes the resource does not use are built for the install rules.
    add_custom_target(vpagly_icons ALL DEPENDS ${pngs})

    set_source_files_properties(${png_32} PROPERTIES QT_RESOURCE_ALIAS icons/vpagly.png)
    set_source_files_properties(${png_64} PROPERTIES QT_RESOURCE_ALIAS icons/vpagly@2x.png)
    set_source_files_properties(${png_96} PROPERTIES QT_RESOURCE_ALIAS icons/vpagly@3x.png)
    set_source_files_properties(${png_128} PROPERTIES QT_RESOURCE_ALIAS icons/vpagly@4x.png)
    # Format 1 keeps no file times in the resource: the PNGs are rendered anew in every build
    # folder, and the same sources must give the same executable.
    qt_add_resources(${target} icons PREFIX / FILES ${png_32} ${png_64} ${png_96} ${png_128}
                     OPTIONS --format-version 1)
endfunction()
