# Every target of ours gets the same warning set; CI treats warnings as errors.
add_library(kalvoran_warnings INTERFACE)
target_compile_options(kalvoran_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(KALVORAN_WERROR)
  target_compile_options(kalvoran_warnings INTERFACE -Werror)
endif()
