# IC_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer. Undefined
# behaviour is not recovered from, so a finding ends the program with a failure instead of a line
# in a log nobody reads. Meant for a build folder of its own (scripts/test.sh --sanitize uses
# build-asan): objects built with and without the sanitizers do not mix.
option(IC_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(IC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
