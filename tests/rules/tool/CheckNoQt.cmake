# Fails when TOOL links a Qt library: schach-tool runs on the plain libraries, where no window
# system is installed.
execute_process(COMMAND ldd ${TOOL} RESULT_VARIABLE status OUTPUT_VARIABLE libraries ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${TOOL} failed (${status}): ${err}")
endif()
string(REGEX MATCHALL "libQt[^ \t\n]*" qt "${libraries}")
list(REMOVE_DUPLICATES qt)
if(qt)
  message(FATAL_ERROR "schach-tool links Qt: ${qt}")
endif()
