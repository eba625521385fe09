# The build type Sanitize: the tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, as scripts/test runs them in build-asan/.
# Lean, to keep CI quick: -O1 and no debug information; the stack traces
# still name functions, through the frame pointers kept. Undefined
# behaviour stops the test that hits it instead of being told and passed,
# and so does a broken invariant of the store (store/invariant.h).
set(QUORVANE_SANITIZE_FLAGS
  "-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -DQUORVANE_STORE_INVARIANTS")
set(CMAKE_C_FLAGS_SANITIZE "${QUORVANE_SANITIZE_FLAGS}")
set(CMAKE_CXX_FLAGS_SANITIZE "${QUORVANE_SANITIZE_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined")
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined")
