# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder. Its dependencies come from
# dpkg-shlibdeps (Debian's dpkg-dev) over the installed programs.
set(HUESET_PACKAGE_MAINTAINER "The Hueset developers <maintainers@hueset.org>"
    CACHE STRING "The maintainer named in the Debian package")

# "1.0 BETA 2" becomes "1.0~beta2", which Debian sorts before the final "1.0".
string(TOLOWER "${HUESET_RELEASE_STAGE}" hueset_stage)
string(REPLACE " " "" hueset_stage "${hueset_stage}")
if(hueset_stage)
  set(hueset_package_version "${PROJECT_VERSION}~${hueset_stage}")
else()
  set(hueset_package_version "${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hueset)
set(CPACK_PACKAGE_VENDOR "The Hueset developers")
set(CPACK_PACKAGE_VERSION "${hueset_package_version}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${HUESET_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop color manager with nine notations and palettes")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Hueset keeps one active color and shows it at once in nine notations: RGB,\n"
  "RGB percent, BGR, HTML, Pascal hexadecimal, Pascal integer, C++ hexadecimal,\n"
  "CMYK and HSL. A color can be typed or pasted in any notation, copied in any\n"
  "other or picked from the screen, and named colors are kept in palettes saved\n"
  "as JSON files (.hueset).\n"
  "\n"
  "The package also holds hueset-cli, which converts colors and palette files in\n"
  "scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${hueset_package_version}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HUESET_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see them.
if(HUESET_WIDGETS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
# The WebP and TIFF readers of the image commands, also loaded at run time.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")

include(CPack)
