# Runs a benchmark program that cannot measure (bad input on its command line) and passes
# when it says so: exit status not 0, "MISSED" and the expected reason in its output.
#   cmake -DPROGRAM=... -DARGS="a|b" -DREASON=regex -P ExpectMissed.cmake   (arguments split at "|")
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
message("${out}")
if(status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited 0 though it could not measure")
endif()
if(NOT out MATCHES "MISSED")
  message(FATAL_ERROR "${PROGRAM} does not say MISSED")
endif()
if(NOT out MATCHES "${REASON}")
  message(FATAL_ERROR "${PROGRAM} does not give the reason (${REASON})")
endif()
if(out MATCHES " met\n")
  message(FATAL_ERROR "${PROGRAM} prints a target as met though it could not measure")
endif()
