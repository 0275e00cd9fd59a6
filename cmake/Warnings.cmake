# Warnings for the project's own targets (JUCE is compiled without them).
function(quor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-missing-field-initializers)
endfunction()
