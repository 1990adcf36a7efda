# Warnings are errors on our own code only; third-party headers are included as SYSTEM.
function(aq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()

if(AQ_SANITIZE)
  # GCC 12 reports false maybe-uninitialized warnings inside libstdc++ under the sanitizers.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()
