# Writes the names of the functions a static library defines, one a line,
# as the WebAssembly names section spells them (demangled): the list for
# emcc's -sASYNCIFY_REMOVE=@FILE.
#
#   cmake -DNM=llvm-nm -DLIB=libexpr.a -DOUT=list.txt -P asyncifyremove.cmake
execute_process(COMMAND ${NM} -C --defined-only ${LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not list ${LIB}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(names "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"; t, T, w and W are functions. The standard
  # library's template instances stay out: another layer may share one
  # (a std::function's call, say) on its way to a sleep.
  if(line MATCHES "^[0-9a-f]+ [tTwW] (.+)$")
    set(name "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\\(.*" "" qualified "${name}")
    # Names the compiler made (static initialisers "_GLOBAL__sub_I_x.cpp",
    # numbered copies "f.2") are spelled otherwise in the module's names:
    # listing them would match nothing.
    if(NOT qualified MATCHES "std::" AND NOT qualified MATCHES "\\.")
      string(APPEND names "${name}\n")
    endif()
  endif()
endforeach()
file(WRITE ${OUT}.new "${names}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
