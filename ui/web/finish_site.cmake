# Writes a .br and a .gz beside each file of the site that compresses, where
# the copy is missing or older than the file.
#   cmake -DSITE=DIR -DFILES=a;b -DBROTLI=brotli -DGZIP=gzip -P finish_site.cmake
foreach(name IN LISTS FILES)
    if(NOT name MATCHES "\\.(html|css|js|wasm|txt|webmanifest)$")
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
