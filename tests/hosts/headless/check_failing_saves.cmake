# Runs `stillshot run --script SCRIPT` on a data folder holding a saved state, with a file size limit
# that fails every save as a full disk would (the limit's signal ignored, so writes report the error),
# and checks that the run passes, says once that progress could not be saved, and leaves the saved
# state as it was and no temporary file.
#   STILLSHOT  the binary;  SCRIPT  the script;  STATE  the saved state to start from;  DATA  a folder
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
file(COPY_FILE "${STATE}" "${DATA}/GameStateData.plist")
execute_process(
    COMMAND sh -c "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"" "${STILLSHOT}" run --script "${SCRIPT}"
            --data-dir "${DATA}"
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run exited ${code}, not 0:\n${output}\n${errors}")
endif()
string(REGEX MATCHALL "\"level\":\"warning\",(\"line\":[0-9]+,)?\"text\":\"Progress could not be saved. The game goes on and tries again at the next save.\""
       told "${output}")
list(LENGTH told times)
if(NOT times EQUAL 1)
    message(FATAL_ERROR "the run told ${times} times that progress could not be saved, not once:\n${output}")
endif()
file(READ "${STATE}" before)
file(READ "${DATA}/GameStateData.plist" after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "the saved state changed although no save could be written")
endif()
file(GLOB left "${DATA}/.*.tmp")
if(left)
    message(FATAL_ERROR "temporary files are left: ${left}")
endif()
