# QUOR_SANITIZE selects an instrumented build for the whole tree, JUCE included,
# so that ThreadSanitizer sees every access: "address" (ASan + UBSan) or "thread".
set(QUOR_SANITIZE "" CACHE STRING "Sanitizer build: address, thread, or empty")
if(QUOR_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(QUOR_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT QUOR_SANITIZE STREQUAL "")
  message(FATAL_ERROR "QUOR_SANITIZE must be address, thread or empty")
endif()
