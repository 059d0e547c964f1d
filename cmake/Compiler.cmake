find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Designated initialisers leave out the fields whose defaults serve, so that one warning is off.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -pthread)
add_link_options(-pthread)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # g++ 12 reports these falsely inside std::string and std::optional.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -fno-math-errno)
    # It takes a source file that a unit includes for a header.
    add_compile_options(-Wno-subobject-linkage)
endif()

if(TALLYKART_SANITIZE)
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=${TALLYKART_SANITIZE} -fno-sanitize-recover=all)
    # Checking the dynamic type at every member access would double the time to build and to test.
    add_compile_options(-fno-sanitize=vptr)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${TALLYKART_SANITIZE})
elseif(NOT CMAKE_BUILD_TYPE)
    add_compile_options(-O2 -g1)
endif()

# The fuzzers' build: clang, with the coverage that guides the fuzzing engine. The engine and the sanitizers' runtimes
# are those that come with the system's clang++, which may be older than the compiler.
option(TALLYKART_FUZZ "Build the fuzzers of tests/fuzz" OFF)
if(TALLYKART_FUZZ)
    # clang's precompiled header holds the paths of the checkout, so the compiler cache would serve no other checkout
    # from it; without it a build that the cache has seen in another folder takes seconds, and a new one takes less.
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
    add_compile_options(-fsanitize=fuzzer-no-link -Wno-inconsistent-missing-override)
    execute_process(COMMAND clang++ -print-resource-dir OUTPUT_VARIABLE runtimes OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    add_link_options(-resource-dir=${runtimes})
endif()
