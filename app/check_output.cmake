# Runs STILLSHOT with ARGS ("|"-separated) and fails unless it exits with CODE, its standard output
# and error together hold every text in EXPECT ("|"-separated), and what it writes to standard error
# ends with a line end (a person at the terminal reads it line by line).
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" expected "${EXPECT}")
execute_process(COMMAND ${STILLSHOT} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
if(NOT code STREQUAL "${CODE}")
    message(FATAL_ERROR "stillshot ${args} exited with ${code}, expected ${CODE}:\n${output}")
endif()
foreach(text IN LISTS expected)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "stillshot ${args} did not print \"${text}\":\n${output}")
    endif()
endforeach()
if(NOT err STREQUAL "" AND NOT err MATCHES "\n$")
    message(FATAL_ERROR "stillshot ${args} left its last line on standard error unended:\n${err}")
endif()
