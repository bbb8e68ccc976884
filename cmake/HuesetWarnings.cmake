# Strict warnings for the project's own targets: link `hueset_warnings` privately.
add_library(hueset_warnings INTERFACE)
target_compile_options(hueset_warnings INTERFACE -Wall -Wextra -Werror)
