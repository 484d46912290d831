# Runs a page's trial link (the command after "--") with the whole list of
# the expression engine's functions for -sASYNCIFY_REMOVE, and writes the
# list less the names that the link found no function for (inlined or
# left out by then), so that the page's own link names only functions it
# has and prints no warning for them. The trial link's messages stay in
# LOG.
#
#   cmake -DFULL=list.txt -DOUT=plotter-list.txt -DLOG=probe.log -P asyncifyprobe.cmake -- em++ ...
set(command "")
set(seen_separator FALSE)
foreach(i RANGE 1 ${CMAKE_ARGC})
  if(i EQUAL CMAKE_ARGC)
    break()
  endif()
  if(seen_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(seen_separator TRUE)
  endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE failed)
file(WRITE ${LOG} "${out}${err}")
if(failed)
  message(FATAL_ERROR "the trial link failed (${LOG}):\n${err}")
endif()

file(STRINGS ${FULL} names)
string(REPLACE "\n" ";" lines "${out}${err}")
foreach(line IN LISTS lines)
  # "... contained a non-matching pattern: NAME (ESCAPED)", or "a
  # non-existing function name"; the escaped form has no blanks.
  if(line MATCHES "^warning: Asyncify removelist contained a non-[a-z]+ [a-z ]+: (.*) \\([^ ]*\\)$")
    list(REMOVE_ITEM names "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(JOIN names "\n" text)
file(WRITE ${OUT}.new "${text}\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
