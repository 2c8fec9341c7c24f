# Fuzzes for a fixed number of inputs from a fixed seed, starting from the committed corpus, so
# that every run tries the same inputs: comparisons are not traced (their operands include
# addresses, which differ run to run) and the corpus is not reloaded as time passes. What the run
# finds goes to a fresh folder in the build, never into the committed corpus; an input that
# breaks the target is kept beside it.
#   cmake -DFUZZER=... -DCORPUS=... -DWORK=... -DRUNS=... -P run_fuzzer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
execute_process(
    COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=4096 -use_cmp=0 -reload=0
            -artifact_prefix=${WORK}/ ${WORK}/found ${CORPUS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input that broke it is in ${WORK}")
endif()
