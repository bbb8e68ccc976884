# SPDX-License-Identifier: GPL-3.0-or-later
# hueset_include_root(<target>): the target's headers are included as
# "<folder>/Name.h", where <folder> is the name of the calling source folder.
# The include root handed on holds only that folder (as a link in the build
# tree), so the target's include path reaches itself and what it links, and
# nothing beside it in src/.
function(hueset_include_root target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
