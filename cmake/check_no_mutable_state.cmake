# Fails when a static library below shell/ defines a symbol in a writable data
# section (.data, .bss, .tdata, .tbss and their subsections), that is, state
# of its own that outlives a call. .data.rel.ro (vtables, constant tables) is
# read-only once relocated and allowed, as are the compiler's
# DW.ref.__gxx_personality_v0 and, in a sanitizer build, AddressSanitizer's
# one-byte ODR indicators (__odr_asan.*) beside each global. Prints "SKIP"
# when nm is missing.
# Only g++ builds are judged: clang 14 cannot constant-initialise the string
# tables (see document/constant_tables.h), so they land in .bss there, and its
# instrumentation adds writable records of its own.
# Run as: cmake -DNM=<nm> -DCOMPILER=<compiler id> -DLIBS=<a;b;...> -P check_no_mutable_state.cmake
if(COMPILER AND NOT COMPILER STREQUAL "GNU")
  message("SKIP: only g++ builds keep the string tables in read-only data")
  return()
endif()
if(NOT NM OR NOT EXISTS "${NM}")
  find_program(NM_FOUND nm)
  if(NOT NM_FOUND)
    message("SKIP: nm is not installed")
    return()
  endif()
  set(NM "${NM_FOUND}")
endif()

set(found "")
foreach(lib ${LIBS})
  if(NOT EXISTS "${lib}")
    message(FATAL_ERROR "missing library ${lib}")
  endif()
  # The System V format names each symbol's section.
  execute_process(COMMAND "${NM}" --format=sysv --defined-only -C "${lib}"
    OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${lib}")
  endif()
  string(REPLACE ";" "\\;" out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line ${lines})
    if(NOT line MATCHES "\\|")
      continue()
    endif()
    string(REGEX REPLACE "^.*\\|[ ]*([^ |]*)[ ]*$" "\\1" section "${line}")
    if(section MATCHES "^\\.data\\.rel\\.ro" OR line MATCHES "DW\\.ref\\.__gxx_personality_v0"
       OR line MATCHES "^__odr_asan\\.")
      continue()
    endif()
    if(section MATCHES "^\\.(data|bss|tdata|tbss)(\\.|$)")
      string(REGEX REPLACE "[ ]*\\|.*$" "" name "${line}")
      get_filename_component(libname "${lib}" NAME)
      string(APPEND found "  ${libname}: ${name} (${section})\n")
    endif()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "Writable data below shell/:\n${found}")
endif()
message("no writable data symbols")
