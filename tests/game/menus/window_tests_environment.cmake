# Read by CTest after the window test is discovered: it opens a window, so it runs without leak detection.
set_tests_properties(${game_arsenal_window_test_TESTS} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
