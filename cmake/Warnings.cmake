# Warnings on our own code only; third-party headers are included as SYSTEM. They are errors in the
# project's presets and CI (AQ_WARNINGS_AS_ERRORS), not in every build: another compiler or flag set
# (a packager's -O3) may warn where ours does not, and that must not stop the build.
option(AQ_WARNINGS_AS_ERRORS "Treat warnings in our own code as errors (on in the presets and CI)" OFF)
function(aq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(AQ_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(AQ_SANITIZE)
  # GCC 12 reports false maybe-uninitialized warnings inside libstdc++ under the sanitizers.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()

# Libraries link with every symbol resolved, except in the fuzz build: there they call the fuzzer's
# coverage hooks, which only the fuzz targets' executables carry.
set(AQ_NO_UNDEFINED LINKER:--no-undefined)
if(AQ_FUZZ)
  set(AQ_NO_UNDEFINED "")
  # Every library carries the fuzzer's coverage hooks; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
