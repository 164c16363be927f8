# Writes OUT: a C++ source holding every image of TABLE (lines "ID FILE",
# files in IMG_DIR) as a byte array, and
# `void registerGridlarkImages(HMODULE module)`, which registers each one as a
# PNG resource of the module under its id.
file(STRINGS ${TABLE} lines REGEX "^[0-9]+ ")
set(arrays "")
set(calls "")
foreach(line ${lines})
  string(REGEX MATCH "^([0-9]+) +([^ ]+)$" matched "${line}")
  if(NOT matched)
    message(FATAL_ERROR "${TABLE}: cannot read \"${line}\"")
  endif()
  set(id ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  file(READ ${IMG_DIR}/${name} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "// ${name}\nconst unsigned char image${id}[] = {${bytes}};\n")
  string(APPEND calls "  Win32RegisterResource(module, \"PNG\", ${id}, image${id}, sizeof image${id});\n")
endforeach()
file(WRITE ${OUT}.tmp "// Made by img/EmbedImages.cmake from img/images.txt; do not edit.\n"
  "#include \"platform/win32/win32.h\"\n#include \"platform/win32/Win32Simulation.h\"\n\n"
  "namespace {\n\n${arrays}\n}  // namespace\n\n"
  "void registerGridlarkImages(HMODULE module) {\n${calls}}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
