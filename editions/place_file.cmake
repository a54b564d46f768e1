# cmake -DIN=<source> -DOUT=<target> [-DCOPY=1] [-DHEADER=<part>] [-DFOOTER=<part>]
#       -P place_file.cmake
# Copies a manufacturer file (COPY), or makes one variant of an RTF template
# by putting the RTF parts in the files HEADER and FOOTER in place of
# @HEADER_LETTERHEAD@ and @FOOTER_COMPANY@ (nothing where a part is missing).
# The target is written under a temporary name and renamed, so a failed step
# leaves no half-written file behind.
get_filename_component(folder ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
set(temp ${OUT}.tmp)
if(COPY)
  file(COPY_FILE ${IN} ${temp})
else()
  file(READ ${IN} text)
  set(header "")
  set(footer "")
  if(HEADER)
    file(READ ${HEADER} header)
  endif()
  if(FOOTER)
    file(READ ${FOOTER} footer)
  endif()
  string(REPLACE "@HEADER_LETTERHEAD@" "${header}" text "${text}")
  string(REPLACE "@FOOTER_COMPANY@" "${footer}" text "${text}")
  file(WRITE ${temp} "${text}")
endif()
file(RENAME ${temp} ${OUT})
