# The warnings every target builds with, and the stricter ones of the
# program's own libraries. Each flag here is one the tree is clean of, so
# that QUORVANE_WERROR (on in scripts/test, and so in CI) can make any new
# warning fail the build.
option(QUORVANE_WERROR "Treat compiler warnings as errors" OFF)

set(QUORVANE_WARNINGS
  -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wdeprecated-copy-dtor
  -Wold-style-cast -Wcast-qual -Wzero-as-null-pointer-constant -Wdouble-promotion
  -Wextra-semi -Wundef -Wredundant-decls -Wvla -Wformat-security)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QUORVANE_WARNINGS
    -Wduplicated-cond -Wlogical-op -Wformat-signedness -Wcatch-value=3
    -Wmismatched-tags -Wredundant-tags -Wstrict-null-sentinel -Wcomma-subscript)
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${QUORVANE_WARNINGS}>")
if(QUORVANE_WERROR)
  add_compile_options(-Werror)
endif()

# The program's libraries also convert no value implicitly to a narrower or
# other kind (amounts, record fields) or between signed and unsigned (sizes,
# positions), define no function that no header declares, and hide no name
# of an outer scope. The last two are errors in every build of the program's
# own code, not only with QUORVANE_WERROR.
set(QUORVANE_PROGRAM_WARNINGS -Wconversion -Wmissing-declarations -Werror=shadow -Werror=sign-conversion)

# quorvane_program_warnings(<target>): the stricter set on one target.
function(quorvane_program_warnings target)
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${QUORVANE_PROGRAM_WARNINGS}>")
endfunction()
