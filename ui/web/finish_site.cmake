# Finishes the site once every file of it is built: writes its service worker
# from TEMPLATE, with the files the page needs offline (OFFLINE) and those it
# keeps once used (ON_USE), each with the SHA-256 of its content, and a cache
# version made from them, then a .br and a .gz beside each file that
# compresses, where the copy is missing or older than the file.
#   cmake -DSITE=DIR -DFILES=a,b -DOFFLINE=a -DON_USE=b -DTEMPLATE=service_worker.js -DWORKER=service-worker.js
#         -DBROTLI=brotli -DGZIP=gzip -P finish_site.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" FILES "${FILES}")
string(REPLACE "," ";" OFFLINE "${OFFLINE}")
string(REPLACE "," ";" ON_USE "${ON_USE}")
set(contents "")
set(quoted "")
set(quotedOnUse "")
foreach(name IN LISTS OFFLINE ON_USE)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND contents "${name} ${hash}\n")
    list(APPEND quoted "['${name}', '${hash}']")
endforeach()
foreach(name IN LISTS ON_USE)
    list(APPEND quotedOnUse "'${name}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
list(JOIN quoted ", " FILES_LIST)
list(JOIN quotedOnUse ", " ON_USE_LIST)
file(READ ${TEMPLATE} worker)
string(REPLACE "@VERSION@" "${VERSION}" worker "${worker}")
string(REPLACE "@FILES@" "${FILES_LIST}" worker "${worker}")
string(REPLACE "@ON_USE@" "${ON_USE_LIST}" worker "${worker}")
# Written only when it changes, so that an unchanged build leaves it, and its compressed copies, alone.
set(path ${SITE}/${WORKER})
set(previous "")
if(EXISTS ${path})
    file(READ ${path} previous)
endif()
if(NOT previous STREQUAL worker)
    file(WRITE ${path} "${worker}")
endif()

foreach(name IN LISTS FILES ITEMS ${WORKER})
    if(NOT name MATCHES "\\.(html|css|js|json|wasm|txt|webmanifest)$")
        continue()
    endif()
    set(path ${SITE}/${name})
    if(EXISTS ${path}.br AND EXISTS ${path}.gz AND NOT ${path} IS_NEWER_THAN ${path}.br
       AND NOT ${path} IS_NEWER_THAN ${path}.gz)
        continue()
    endif()
    execute_process(COMMAND ${BROTLI} --best --force --output=${path}.br ${path} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${GZIP} --best --no-name --force --keep ${path} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
