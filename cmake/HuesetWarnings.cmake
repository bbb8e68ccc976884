# SPDX-License-Identifier: GPL-3.0-or-later
# Strict warnings for the project's own targets: link `hueset_warnings` privately.
# Warnings are errors only when asked (the test command and CI do), so a newer
# compiler with new warnings does not break a user's build.
option(HUESET_WERROR "Treat warnings in the project's own code as errors" OFF)
add_library(hueset_warnings INTERFACE)
target_compile_options(hueset_warnings INTERFACE -Wall -Wextra $<$<BOOL:${HUESET_WERROR}>:-Werror>)
