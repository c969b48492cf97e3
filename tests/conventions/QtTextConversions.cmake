# Fails when a Qt text conversion appears in src/ outside the one Windows-1252 table (src/platform/Cp1252.*):
# every other file converts through FromCp1252/ToCp1252 or the file-name pair beside them. Latin-1 views count
# too: they would show the Windows-1252 characters 0x80 to 0x9F wrongly.
# Run as: cmake -DSOURCE_DIR=<repository>/src -P QtTextConversions.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(offenders "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    if(name MATCHES "^platform/Cp1252\\.(h|cpp)$")
        continue()
    endif()
    file(READ "${source}" content)
    # Object names are plain ASCII identifiers that nobody reads on screen.
    string(REGEX REPLACE "setObjectName\\(QLatin1String\\(" "" content "${content}")
    string(REGEX REPLACE "findChild<[^>]*>\\(QLatin1String\\(" "" content "${content}")
    string(REPLACE "#include <QLatin1String>" "" content "${content}")
    string(REGEX MATCHALL "(fromStdString|fromLatin1|fromUtf8|toStdString|QLatin1String|QLatin1StringView|toLatin1)" found "${content}")
    list(LENGTH found count)
    if(count GREATER 0)
        list(APPEND offenders "src/${name} (${count})")
    endif()
endforeach()
if(offenders)
    list(JOIN offenders "\n" text)
    message(FATAL_ERROR "Qt text conversions outside src/platform/Cp1252.*:\n${text}")
endif()
