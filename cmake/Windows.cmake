# Settings of the Windows build, included by the top-level list under WIN32.
set(GRIDLARK_TESTS OFF CACHE BOOL "" FORCE)
set(GRIDLARK_BENCH OFF CACHE BOOL "" FORCE)
set(GRIDLARK_SANITIZE OFF CACHE BOOL "" FORCE)

# The narrow ("A") Win32 functions, as the stand-in declares them; the
# system's headers hold no min and max macros to clash with the standard library.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# Every module carries its own C and C++ runtime and thread library, so that
# it needs only DLLs that Windows ships.
add_link_options(-static -static-libgcc -static-libstdc++)
# The symbol table serves no one who loads a DLL; the shipped files leave it out.
add_link_options(-s)

# The Debian packages' header-only libraries and the cross-built dependencies.
include_directories(SYSTEM ${GRIDLARK_WINDOWS_DEPS}/include)
set(Boost_USE_STATIC_LIBS ON)
set(Boost_NO_BOOST_CMAKE ON)
set(Boost_NO_SYSTEM_PATHS ON)
set(Boost_NO_WARN_NEW_VERSIONS ON)
set(BOOST_ROOT ${GRIDLARK_WINDOWS_DEPS})
set(ZLIB_USE_STATIC_LIBS ON)

# Embeds the GUI's images in a DLL as resources of type "PNG" under their
# numbers. The image table says which number each file has: img/images.txt
# ("117 Logo.png" a line) where there is one, else the code's own table in ui/
# (entries like {117, "img/Logo.png"}). An image the table names but img/
# lacks is left out, and the DLL then shows no picture there.
function(gridlark_image_table result)
  set(pairs "")
  set(table ${CMAKE_SOURCE_DIR}/img/images.txt)
  if(EXISTS ${table})
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} lines REGEX "^[0-9]+ +[^ ]+\\.png")
    foreach(line ${lines})
      string(REGEX REPLACE "^([0-9]+) +([^ ]+\\.png).*" "\\1|img/\\2" pair "${line}")
      list(APPEND pairs "${pair}")
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/*.h ${CMAKE_SOURCE_DIR}/ui/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${source} lines REGEX "\\{[0-9]+, *\"img/[^\"]+\\.png\"\\}")
      foreach(line ${lines})
        string(REGEX MATCHALL "\\{[0-9]+, *\"img/[^\"]+\\.png\"\\}" entries "${line}")
        foreach(entry ${entries})
          string(REGEX REPLACE "\\{([0-9]+), *\"(img/[^\"]+)\"\\}" "\\1|\\2" pair "${entry}")
          list(APPEND pairs "${pair}")
        endforeach()
      endforeach()
    endforeach()
  endif()
  # Each pair is "id|file".
  set(${result} ${pairs} PARENT_SCOPE)
endfunction()

function(gridlark_embed_images target)
  gridlark_image_table(pairs)
  set(rc "// Generated from the image table and the files in img/.\n")
  set(ids "")
  set(missing "")
  foreach(pair ${pairs})
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 id)
    list(GET pair 1 file)
    if(id IN_LIST ids)
      continue()
    endif()
    list(APPEND ids ${id})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${file})
      string(APPEND rc "${id} PNG \"${CMAKE_SOURCE_DIR}/${file}\"\n")
      set_property(SOURCE ${CMAKE_BINARY_DIR}/${target}Images.rc TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/${file})
    else()
      list(APPEND missing ${file})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(STATUS "${target}.dll: no image file yet for ${missing}")
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${target}Images.rc CONTENT "${rc}")
  # windres refuses a script without resources.
  if(rc MATCHES "\n[0-9]+ PNG ")
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/${target}Images.rc)
  endif()
endfunction()

# The version and vendor the plug-ins report to their host, read from their
# identity record, so that the file's properties cannot disagree with them.
function(gridlark_plugin_identity version vendor)
  set(identity ${CMAKE_SOURCE_DIR}/framework/PlugIdentity.h)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${identity})
  file(STRINGS ${identity} line REGEX "kGridlarkVendorVersion = 0x[0-9A-Fa-f]+")
  string(REGEX REPLACE ".*= (0x[0-9A-Fa-f]+).*" "\\1" code "${line}")
  math(EXPR major "${code} >> 16")
  math(EXPR minor "(${code} >> 8) & 255")
  math(EXPR patch "${code} & 255")
  set(${version} ${major}.${minor}.${patch} PARENT_SCOPE)
  file(STRINGS ${identity} line REGEX "\"Gridlark\", \"\", \"[^\"]+\"")
  string(REGEX REPLACE ".*\"Gridlark\", \"\", \"([^\"]+)\".*" "\\1" name "${line}")
  set(${vendor} ${name} PARENT_SCOPE)
endfunction()

# A VERSIONINFO resource: product, vendor, version, description, copyright.
function(gridlark_version_info target description)
  gridlark_plugin_identity(GRIDLARK_VI_VERSION GRIDLARK_VI_VENDOR)
  string(REPLACE "." ";" parts ${GRIDLARK_VI_VERSION})
  list(GET parts 0 GRIDLARK_VI_MAJOR)
  list(GET parts 1 GRIDLARK_VI_MINOR)
  list(GET parts 2 GRIDLARK_VI_PATCH)
  set(GRIDLARK_VI_NAME ${target})
  set(GRIDLARK_VI_FILE ${target}.dll)
  set(GRIDLARK_VI_PRODUCT Gridlark)
  set(GRIDLARK_VI_DESCRIPTION ${description})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/VersionInfo.rc.in ${CMAKE_BINARY_DIR}/${target}Version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/${target}Version.rc)
endfunction()

# The two DLLs side by side (a DLL is a runtime output on Windows), the main
# one with its images, each with its version.
function(gridlark_windows_deliverables)
  set_target_properties(Gridlark GridlarkWorker PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GRIDLARK_PLUGIN_DIR})
  gridlark_embed_images(Gridlark)
  gridlark_version_info(Gridlark "Gridlark clip launcher (VST plug-in for REAPER)")
  gridlark_version_info(GridlarkWorker "Gridlark Worker, the clip launcher's audio and MIDI helper (VST plug-in for REAPER)")
endfunction()
