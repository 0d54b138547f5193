# libFuzzer drivers for the report template reader and the PDF text updater, built
# with clang when POLAN_FUZZ is on (see README). Everything the build compiles is
# instrumented, so the drivers see coverage in the libraries they call.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

foreach(driver fuzz_template fuzz_pdf_text)
  add_executable(${driver} ${CMAKE_CURRENT_LIST_DIR}/${driver}.cpp)
  target_link_libraries(${driver} PRIVATE polan_platform_report)
  target_link_options(${driver} PRIVATE -fsanitize=fuzzer)
endforeach()

# The sanitizer and fuzzer runtimes live in the driver, so the layer libraries must
# leave those symbols open: lift their --no-undefined once src/ has made them.
function(polan_fuzz_allow_runtime_symbols)
  get_property(libraries DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY BUILDSYSTEM_TARGETS)
  foreach(library ${libraries})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      target_link_options(${library} PRIVATE LINKER:-z,undefs)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL polan_fuzz_allow_runtime_symbols)
