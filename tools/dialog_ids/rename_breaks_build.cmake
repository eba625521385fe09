# Shows that a dialog's code follows its template's names: generates the
# template's id header once as it stands and once with one name renamed,
# and compiles the dialog's source against each. The first must compile,
# the second must fail on the old name.
#
#   cmake -DTOOL=dialog_ids -DCXX=c++ -DSOURCE=dialog.cpp -DTEMPLATE=NAME.dlg
#         -DHEADER=folder/ids/NAME.h -DFROM=Old= -DTO=New= -DNAME=kOld
#         -DINCLUDES="dir|dir|..." -DWORK=scratch -P rename_breaks_build.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND "-I")
file(READ "${TEMPLATE}" kept)
string(REPLACE "${FROM}" "${TO}" renamed "${kept}")
if(renamed STREQUAL kept)
  message(FATAL_ERROR "${TEMPLATE} holds no ${FROM}")
endif()
file(REMOVE_RECURSE "${WORK}")
foreach(form kept renamed)
  get_filename_component(dir "${WORK}/${form}/${HEADER}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${WORK}/${form}.dlg" "${${form}}")
  execute_process(COMMAND "${TOOL}" "${WORK}/${form}.dlg" "${WORK}/${form}/${HEADER}" RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "no header from the ${form} template")
  endif()
  execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only "-I${WORK}/${form}" ${includes} "${SOURCE}"
                  RESULT_VARIABLE compiled ERROR_VARIABLE errors)
  set(${form}_result "${compiled}")
  set(${form}_errors "${errors}")
endforeach()
if(NOT kept_result EQUAL 0)
  message(FATAL_ERROR "the dialog does not compile with its template as it stands:\n${kept_errors}")
endif()
if(renamed_result EQUAL 0)
  message(FATAL_ERROR "the dialog still compiles with ${FROM} renamed ${TO} in its template")
endif()
string(FIND "${renamed_errors}" "${NAME}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the renamed template fails for another reason:\n${renamed_errors}")
endif()
message(STATUS "renaming ${FROM} to ${TO} breaks ${SOURCE} on ${NAME}")
