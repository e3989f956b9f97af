cmake_minimum_required(VERSION 3.25)

# Fails when an include runs against the folders' layers:
#   platform/ < model/ < settings/ and store/ < the front ends, cli/ (the terminal) and ui/
# A folder includes from the folders below it, never from above or beside it:
# settings/ and store/ never include each other, nor do the two front ends. Inside
# ui/ the rooms have layers of their own:
#   common/ and art/ < dialogs/ and main/ < app/
# dialogs/ (the dialogs) and main/ (the main window) never include each other; app/
# (the program's start and the commands that open the dialogs) joins them. Outside
# ui/ only the C++ standard library and POSIX headers may be included: no toolkit,
# no other library, but SQLite's header in store/, which keeps the user's data.
# Run as a script: cmake -DSOURCE_DIR=... [-DRULES=libraries;layers] [-DSTAMP=file]
#     -P CheckLayers.cmake
# RULES picks the checks: "libraries" (what may be included below the front ends),
# "layers" (which folder may include which); both unless told.
if(NOT DEFINED RULES)
    set(RULES libraries layers)
endif()

set(layer_platform 0)
set(layer_model 1)
set(layer_settings 2)
set(layer_store 2)
set(layer_cli 3)
set(layer_ui 3)
# What each room of ui/ may include from ui/.
set(ui_room_common common art)
set(ui_room_art art common)
set(ui_room_dialogs dialogs common art)
set(ui_room_main main common art)
set(ui_room_app app main dialogs common art)
set(ui_rooms "common, art, dialogs, main, app")

# The C++ standard library's headers, and the POSIX ones the core uses or may use.
set(standard_headers
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
    chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
    cwctype deque exception execution expected filesystem format forward_list fstream functional
    future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale
    map memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
    regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
    stop_token streambuf string string_view syncstream system_error thread tuple type_traits
    typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)
set(posix_headers
    aio.h arpa/inet.h dirent.h dlfcn.h errno.h fcntl.h fnmatch.h glob.h grp.h langinfo.h
    limits.h locale.h poll.h pthread.h pwd.h sched.h signal.h spawn.h stdio.h stdlib.h string.h
    strings.h sys/file.h sys/ioctl.h sys/mman.h sys/resource.h sys/select.h sys/stat.h
    sys/statvfs.h sys/time.h sys/types.h sys/uio.h sys/utsname.h sys/wait.h termios.h time.h
    unistd.h utime.h wordexp.h)
# The one library header a folder below the front ends may include, and where.
set(store_headers sqlite3.h)

set(faults "")
foreach(folder platform model settings store ui cli)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            if(line MATCHES "[\"]ui/([a-z]+)/[^\"]*[\"]" AND folder STREQUAL "ui"
               AND "layers" IN_LIST RULES)
                set(target_room "${CMAKE_MATCH_1}")
                set(room "")
                if(shown MATCHES "^ui/([a-z]+)/")
                    set(room "${CMAKE_MATCH_1}")
                endif()
                if(room STREQUAL "" OR NOT DEFINED ui_room_${room})
                    list(APPEND faults "${shown}: not in a room of ui/ (${ui_rooms})")
                elseif(NOT target_room IN_LIST ui_room_${room})
                    list(APPEND faults "${shown}: ${line} (ui/${room}/ does not include ui/${target_room}/)")
                endif()
            elseif(line MATCHES "[\"]([a-z]+)/[^\"]*[\"]")
                set(target "${CMAKE_MATCH_1}")
                if("layers" IN_LIST RULES AND DEFINED layer_${target}
                   AND NOT target STREQUAL folder)
                    if(NOT layer_${target} LESS layer_${folder})
                        list(APPEND faults "${shown}: ${line} (${target}/ is not below ${folder}/)")
                    endif()
                endif()
            elseif(line MATCHES "<([^>]+)>" AND NOT folder STREQUAL "ui"
                   AND "libraries" IN_LIST RULES)
                set(header "${CMAKE_MATCH_1}")
                if(NOT header IN_LIST standard_headers AND NOT header IN_LIST posix_headers
                   AND NOT (folder STREQUAL "store" AND header IN_LIST store_headers))
                    list(APPEND faults
                        "${shown}: ${line} (only the standard library and POSIX outside ui/)")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " shown_faults)
    message(FATAL_ERROR "Includes that break the folders' layers:\n  ${shown_faults}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
