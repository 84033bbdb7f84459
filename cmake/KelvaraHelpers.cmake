# kelvara_library(name QT <Qt components> DEPS <libs>)
# One library per subsystem folder, made of every .cpp in the folder (sub-folders included).
# Model and storage link QtCore only.
function(kelvara_library name)
  cmake_parse_arguments(ARG "" "" "QT;DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(component IN LISTS ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::${component})
  endforeach()
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if("Widgets" IN_LIST ARG_QT)
    target_precompile_headers(${name} REUSE_FROM kelvara_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM kelvara_pch_core)
  endif()
endfunction()

# kelvara_pch_holder(name LIBS <libs> HEADERS <headers>): a library that only precompiles the
# headers, for the libraries that reuse them. A precompiled header is hundreds of megabytes;
# made once for all the libraries of one kind, it takes a fraction of the time and disk. Its users
# compile with the same flags (-Winvalid-pch tells of one that strays). The test folders keep a
# precompiled header each: QtTest's defines name the folder the test is built in.
function(kelvara_pch_holder name)
  cmake_parse_arguments(ARG "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

kelvara_pch_holder(kelvara_pch_core LIBS Qt6::Core HEADERS <QtCore> <vector>)
kelvara_pch_holder(kelvara_pch_widgets LIBS Qt6::Widgets HEADERS <QtWidgets> <vector>)

# kelvara_tests(LIBS <libs> [PCH <headers>]): every tst_*.cpp of the folder becomes one QtTest
# program run by CTest on the offscreen platform. The folder's other .cpp files (fixtures) are
# built once into a support library that every test of the folder links, and that library's
# precompiled headers are shared by all of them. Every program also gets a private home folder
# (tests/privatehome.cpp), so no test writes into the user's own trash or data folder. Leaks are
# reported; tests/lsan.supp names the platform libraries whose own allocations live until exit.
function(kelvara_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;PCH" ${ARGN})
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
  target_include_directories(${support_lib} PUBLIC ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${support_lib} PUBLIC KELVARA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  if(NOT ARG_PCH)
    set(ARG_PCH <QtTest> <QString> <QList>)
  endif()
  target_precompile_headers(${support_lib} PRIVATE ${ARG_PCH})
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${support_lib} kelvara_test_home)
    target_precompile_headers(${name} REUSE_FROM ${support_lib})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1"
      TIMEOUT 300)
  endforeach()
endfunction()
