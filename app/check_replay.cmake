# Records a bot's run of MISSION into a replay in WORK and replays it headless with STILLSHOT.
# MODE "same": the bot wins and the replay ends every mission as recorded (exit 0).
# MODE "other-content": the replay is refused (exit 2) against a copy of ASSETS with one data file changed.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(replay "${WORK}/run.replay")
execute_process(COMMAND ${STILLSHOT} --assets ${ASSETS} bot --mission ${MISSION} --record ${replay}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the bot did not win ${MISSION} (exit ${code}):\n${out}${err}")
endif()
set(assets "${ASSETS}")
set(expected_code 0)
set(expected_text "\"outcome\":\"as recorded\"")
if(MODE STREQUAL "other-content")
    set(assets "${WORK}/assets")
    file(COPY "${ASSETS}/" DESTINATION "${assets}")
    file(APPEND "${assets}/StaticData.plist" "\n")
    set(expected_code 2)
    set(expected_text "cannot be replayed: it was recorded with other content than ${assets}")
endif()
execute_process(COMMAND ${STILLSHOT} --assets ${assets} replay --headless ${replay}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}${err}" "${expected_text}" at)
if(NOT code EQUAL ${expected_code} OR at EQUAL -1)
    message(FATAL_ERROR "replaying ${MISSION} exited ${code} (expected ${expected_code} and \"${expected_text}\"):\n${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
