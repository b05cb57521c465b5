# The Debian package: `cmake --build build --target package` makes build/roomvale_VERSION_amd64.deb
# holding what `cmake --install` installs, under /usr. Its Depends come from the programs' shared
# libraries (dpkg-shlibdeps). It has no maintainer scripts: the MIME, desktop and icon databases are
# brought up to date by the triggers of the packages that own them (shared-mime-info,
# desktop-file-utils, the icon cache), which watch the folders the files go to.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME roomvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Roomvale developers")
set(CPACK_PACKAGE_CONTACT "The Roomvale developers <maintainers@roomvale.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "room-layout editor and 3D block viewer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.roomvale.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The editor draws its texts in Tahoma, which fonts-wine installs; without it they fall back to DejaVu.
# Qt's own catalogues translate its standard buttons and dialogs where the programs speak the
# desktop's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The summary is the Description's first line; this is the extended text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Roomvale draws floor layouts to scale: boxes, circles and lines sized in feet
on a canvas with grid, snap and zoom, and furniture pictures from a built-in
library drawn to their real size. Items can be moved, resized, rotated,
grouped, aligned, coloured and labelled; the editor prints the layout, lists
its items and picks up where the last session left off.
.
Cubestead shows the layouts in 3D as blocks, and ASCII and binary STL models,
with its own software renderer: points, outlines or depth-sorted surfaces in
three colour schemes.
.
The command-line tools layout2scene and render-scene turn layouts into scenes
and scenes or STL models into PNG pictures without a display.")

include(CPack)
