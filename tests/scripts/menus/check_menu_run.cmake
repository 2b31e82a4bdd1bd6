# check_run.cmake, then the analytics the run reported: ANALYTICS holds "|"-separated event names, each
# of which the design-events file of the run's data folder must hold.
include(${CMAKE_CURRENT_LIST_DIR}/../check_run.cmake)
if(ANALYTICS)
    file(READ "${DATA}/analytics-design.jsonl" design)
    string(REPLACE "|" ";" events "${ANALYTICS}")
    foreach(event IN LISTS events)
        string(FIND "${design}" "\"event\":\"${event}\"" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the run reported no analytics event ${event}:\n${design}")
        endif()
    endforeach()
endif()
