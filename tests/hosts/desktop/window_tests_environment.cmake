# Read by CTest after the window tests are discovered. The system's OpenGL driver keeps allocations
# for the life of the process and is unloaded before LeakSanitizer looks, so its leaks cannot be told
# apart from ours: the tests that open a window run without leak detection. Every other sanitizer
# check stays on, and the tests without a window check for leaks as usual.
set_tests_properties(${hosts_desktop_window_tests_TESTS} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
set_tests_properties(${hosts_desktop_menu_tests_TESTS} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
