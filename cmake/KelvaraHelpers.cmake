# kelvara_library(name QT <Qt components> DEPS <libs>)
# One library per subsystem folder, made of every .cpp in the folder (sub-folders included).
# Model and storage link QtCore only. With KELVARA_SHARED_LIBS the library is shared, so that the
# many test programs link against it instead of each carrying a copy.
function(kelvara_library name)
  cmake_parse_arguments(ARG "" "" "QT;DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  if(KELVARA_SHARED_LIBS)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(component IN LISTS ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::${component})
  endforeach()
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  kelvara_unity(${name})
  # The program's libraries, for the install of a shared build.
  set_property(GLOBAL APPEND PROPERTY KELVARA_LIBRARIES ${name})
endfunction()

# kelvara_unity(target): the target's sources are compiled in batches of KELVARA_UNITY_BATCH,
# each batch one translation unit, so that the Qt headers every file includes are parsed once a
# batch instead of once a file. File-local names (anonymous namespaces, static functions) must
# therefore be unique within a library: a clash is a compile error that names both files.
# The batches include their sources by paths relative to the build folder, so that a build of
# the same tree in another folder compiles to the same objects and the compiler cache serves it.
function(kelvara_unity target)
  if(NOT KELVARA_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 2)
    return()
  endif()
  list(SORT sources)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(index 0)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${folder} ${path})
    math(EXPR batch "${index} / ${KELVARA_UNITY_BATCH}")
    string(APPEND batch_${batch} "#include \"${relative}\"\n")
    set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR index "${index} + 1")
  endforeach()
  set(batches "")
  foreach(n RANGE ${batch})
    file(CONFIGURE OUTPUT ${folder}/batch_${n}.cpp CONTENT "${batch_${n}}" @ONLY)
    list(APPEND batches ${folder}/batch_${n}.cpp)
  endforeach()
  target_sources(${target} PRIVATE ${batches})
endfunction()

# kelvara_test_pch(<Qt components>): the precompiled header of the test programs that link these
# Qt components, made once for all the test folders that share them (QtTest includes more of
# itself for Gui, Widgets and Network, so the defines of the components must match). The test
# programs spend most of their compile time parsing QtTest and QtWidgets: precompiled, it is read
# instead. The program's libraries compile in batches without one (kelvara_unity), which costs
# less than loading a precompiled header for every file.
function(kelvara_test_pch out)
  string(JOIN _ holder kelvara_test_pch ${ARGN})
  if(NOT TARGET ${holder})
    set(libs Qt6::Test)
    set(headers <QtTest>)
    foreach(component IN LISTS ARGN)
      list(APPEND libs Qt6::${component})
    endforeach()
    if("Widgets" IN_LIST ARGN)
      list(APPEND headers <QtWidgets>)
    endif()
    add_library(${holder} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(${holder} PRIVATE ${libs})
    target_precompile_headers(${holder} PRIVATE ${headers})
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

# kelvara_tests(LIBS <libs> QT <Qt components>): every tst_*.cpp of the folder becomes one QtTest
# program run by CTest on the offscreen platform. The folder's other .cpp files (fixtures) are
# built once into a support library that every test of the folder links. QT names the Qt
# components the folder's tests reach through LIBS (besides Core and Test), for their precompiled
# header (kelvara_test_pch). Every program also gets a private home folder
# (tests/privatehome.cpp), so no test writes into the user's own trash or data folder. Leaks are
# reported; tests/lsan.supp names the platform libraries whose own allocations live until exit.
function(kelvara_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;QT" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(support ${all})
  if(tests)
    list(REMOVE_ITEM support ${tests})
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(support_lib ${folder}_test_support)
  if(NOT support)
    set(support ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${support_lib} STATIC ${support})
  target_link_libraries(${support_lib} PUBLIC Qt6::Test ${ARG_LIBS})
  target_include_directories(${support_lib} PUBLIC ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}
                             ${PROJECT_BINARY_DIR}/tests/generated)
  kelvara_unity(${support_lib})
  if(KELVARA_PCH)
    kelvara_test_pch(pch ${ARG_QT})
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    # The test class is declared in the test's own file, which includes "<name>.moc". moc reads
    # that file alone: its output for a test class is the same without the include folders, and
    # following every include through QtTest and QtWidgets took longer than compiling the test.
    set(moc_folder ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
    add_custom_command(OUTPUT ${moc_folder}/${name}.moc
                       COMMAND Qt6::moc ${src} -o ${moc_folder}/${name}.moc
                       DEPENDS ${src} Qt6::moc VERBATIM)
    add_executable(${name} ${src} ${moc_folder}/${name}.moc)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_include_directories(${name} PRIVATE ${moc_folder})
    target_link_libraries(${name} PRIVATE ${support_lib} kelvara_test_home)
    if(KELVARA_PCH)
      target_precompile_headers(${name} REUSE_FROM ${pch})
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1"
      TIMEOUT 300)
  endforeach()
endfunction()
