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
